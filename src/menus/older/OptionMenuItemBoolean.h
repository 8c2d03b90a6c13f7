#pragma once

#include <array>
#include <memory>

#include "menus/older/OptionMenuItem.h"

// An on/off switch of the older option pages: two images (off, on), each showing its active
// sprite when it stands for the current value and its inactive one otherwise. Left or right, a
// submit, or its two buttons change it.
class OptionMenuItemBoolean final : public OptionMenuItem,
                                    public platform::ISubmitHandler,
                                    public platform::IMoveHandler {
public:
    std::array<platform::Ref<platform::Image>, 2> offOn;
    std::array<std::shared_ptr<platform::Sprite>, 2> activeSprites;

    bool Value() const { return value; }
    // Stores without redrawing.
    void SetValue(bool v) { value = v; }

    void OnSubmit(platform::BaseEventData& eventData) override;
    void OnMove(platform::AxisEventData& eventData) override;
    void OnEnableClick();
    void OnDisableClick();
    const std::array<std::shared_ptr<platform::Sprite>, 2>& DeactiveSprites() const {
        return deactiveSprites;
    }

    void Bind(platform::Binder& b);

protected:
    void Awake() override;

private:
    void Draw();

    std::array<std::shared_ptr<platform::Sprite>, 2> deactiveSprites;
    bool value = false;
};

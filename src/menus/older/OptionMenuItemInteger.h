#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "menus/older/OptionMenuItem.h"

// A 0..10 gauge of the older option pages: its image shows the sprite of the value; moves and
// its buttons step it, and every step (even one held at a bound) tells the listeners.
class OptionMenuItemInteger final : public OptionMenuItem, public platform::IMoveHandler {
public:
    using ChangeValueCallback = std::function<void(int)>;
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = 10;

    platform::Ref<platform::Image> gauge;
    std::vector<std::shared_ptr<platform::Sprite>> gaugeValues;
    bool vertical = false;
    std::vector<ChangeValueCallback> OnValueChanged;

    int Value() const { return _value; }
    // Clamps, stores and tells the listeners, without redrawing.
    void SetValue(int v);
    void Increase();
    void Decrease();
    void OnMove(platform::AxisEventData& eventData) override;

    void Bind(platform::Binder& b);

protected:
    void Awake() override;

private:
    void Store(int v);
    void Draw();

    int _value = 5;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Cursor;
class IPasscodeListener;

namespace platform {
class Binder;
class Button;
class Image;
class SceneObject;
class Sprite;
}  // namespace platform

// The phone's four-digit keypad. While it waits (selectWait) the story holds and the menu
// context drives the keys; the fourth digit decides: the right code uncovers the unlocked
// screen, a wrong one empties and covers the pad and shakes it, and either way the story jumps to
// the label the script named for that outcome.
class EnterPasscode final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr const char* answer = "5832";
    static constexpr int codeLimit = 4;
    // The index of the key selected when the pad opens.
    static constexpr int firstKey = 5;

    // Class-wide: the active pad holds the story.
    static inline bool selectWait = false;

    // Where decisions go (the interpreter).
    static void SetListener(platform::Ref<IPasscodeListener> value) { listener = value; }
    static IPasscodeListener* Listener() { return listener.Get(); }

    void InitSelectButton();
    void SetIdleButtons();
    void SetLabelName(std::string successLabel, std::string failureLabel);
    void OnDelete();

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    const std::string& EnterCode() const { return enterCode; }
    const std::optional<std::string>& SuccessLabelName() const { return successLabelName; }
    const std::optional<std::string>& FailureLabelName() const { return failureLabelName; }

    void Bind(platform::Binder& b);

    platform::Ref<Cursor> cursor;
    std::vector<platform::Ref<platform::Image>> hideIcons;
    std::shared_ptr<platform::Sprite> hideIconOff;
    std::shared_ptr<platform::Sprite> hideIconOn;
    std::vector<platform::Ref<platform::Button>> numberButtons;
    platform::Template haloTemplate;
    platform::Ref<platform::SceneObject> unlockScreen;
    platform::Ref<platform::SceneObject> vibeParent;
    platform::Ref<platform::SceneObject> preventionBg;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetButtonsInteractable(bool on);
    void DrawDots();
    void Decide();

    std::string enterCode;
    std::optional<std::string> successLabelName;
    std::optional<std::string> failureLabelName;
    // InitSelectButton ran before the first frame: the first frame's idle set-up would cover an
    // open pad that holds the story.
    bool opened = false;

    static inline platform::Ref<IPasscodeListener> listener;
};

#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OptionConfigMenu;
class OptionPage;
class OptionSoundMenu;
class OptionSystemMenu;
class OptionVoiceMenu;

namespace platform {
class Binder;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The options screen: a page title, a tab bar, a return button and four pages (System, Sound,
// Voice, Config), one active at a time. The pages change the live option records; the screen
// writes them to "env" once, when it is destroyed (however it goes: left by the player,
// replaced by another menu, or taken down with the window).
class OptionMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr std::string_view TemplateName = "OptionMenu";
    static constexpr float changeAlpha = 0.5f;
    static constexpr int32_t ReturnArg = 4;

    // Kinds 0..3 show that page alone and select its first row; 4 does nothing; anything else
    // is std::out_of_range.
    void ChangeTab(int32_t index);
    void ActiveChange(int32_t index, bool system, bool sound, bool voice, bool config);
    // Steps the tab, wrapping over System..Voice in the phone layout, over all four otherwise.
    void PrevNextCount(int32_t val);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // Leaves for the menu the options were opened from, with its Option button selected, and
    // answers Cancel. A parent the options cannot return to is logged as an error, the screen
    // stays and the answer is None (no sound).
    static MenuSe ReturnRule();

    int32_t SelectTabID() const { return selectTabID; }
    bool SmartPhone() const { return smartPhone; }
    // The first row of the page on show (the return button's way down).
    platform::Selectable* ActiveFirstRow() const;

    void Bind(platform::Binder& b);

    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::Text> subFolderTitle;
    platform::Ref<platform::SceneObject> tabObj;
    std::vector<platform::Ref<platform::Selectable>> tabButtons;
    platform::Ref<platform::SceneObject> smartPhoneTabObj;
    std::vector<platform::Ref<platform::Selectable>> smartPhoneTabButtons;
    platform::Ref<OptionSystemMenu> systemMenu;
    platform::Ref<OptionSoundMenu> soundMenu;
    platform::Ref<OptionVoiceMenu> voiceMenu;
    platform::Ref<OptionConfigMenu> configMenu;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const std::vector<platform::Ref<platform::Selectable>>& CurrentTabs() const;
    // The pages in tab order, and the one on show (nullptr for none).
    std::array<OptionPage*, 4> Pages() const;
    OptionPage* ActivePage() const;

    int32_t selectTabID = 0;
    bool smartPhone = false;
};

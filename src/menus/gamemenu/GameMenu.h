#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "menus/GameMenuButtonKind.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class IUiMotion;

namespace platform {
class Binder;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The in-game menu: the pause screen of a story in progress. Nine icon buttons in a grid of
// three columns (index = GameMenuButtonKind 0..8), a summary panel for the focused button, a
// confirmation panel with Yes and No, the clock and a temperature. The sub-menus it opens come
// back through MenuManager::ShowGameMenu with the kind of the button that opened them.
class GameMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr std::string_view ngJumpSkip = "現在JUMP/SKIPは\n使用できません";
    // How long the leave waits for the hide motions, in seconds of the clock.
    static constexpr double HideSeconds = 0.75;

    void Bind(platform::Binder& b);

    // Focuses a button (JumpSkip..Top, Yes, No) as the program does: the OnChoice that follows
    // plays nothing. std::out_of_range naming "kind" for any other kind.
    void SelectButton(GameMenuButtonKind kind);
    void SetTemperature(int32_t value);
    void ShowSummary(GameMenuButtonKind kind);
    void ShowConfirm(GameMenuButtonKind kind);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // Hides every motion on screen, waits HideSeconds and closes the menu for the story.
    void AllHideUIMotion();
    // Every active interface motion of the loaded scenes that is not marked IgnoreHide.
    std::vector<IUiMotion*> FindUiMotionInterface() const;

    GameMenuButtonKind ButtonData() const { return buttonData; }
    int32_t ExternalSelection() const { return externalSelection; }
    bool Leaving() const { return leaving; }

    // Authored parts.
    platform::Ref<platform::SceneObject> summaryDialog;
    platform::Ref<platform::SceneObject> confirmDialog;
    std::vector<platform::Ref<platform::Selectable>> iconButtons;
    std::vector<platform::Ref<platform::Selectable>> yesNoButtons;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> temperatureText;
    std::vector<platform::Ref<platform::Text>> titleText;
    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::Text> confirmText;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The test for JumpSkip: the story could skip from the message on screen now.
    bool CanJumpSkip() const;
    void ShowTexts(std::string_view title, std::string_view summary);
    // Yes on Top: the story ends and the title returns.
    void ReturnToTop();
    MenuSe ExecJumpSkip();
    platform::Routine AllHideRoutine();

    GameMenuButtonKind buttonData = GameMenuButtonKind::JumpSkip;
    int32_t externalSelection = -1;
    bool leaving = false;
};

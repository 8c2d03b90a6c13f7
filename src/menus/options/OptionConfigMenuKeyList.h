#pragma once

#include <cstdint>
#include <vector>

#include "content/ConfigKeyType.h"
#include "input/IUISelectHandlerCallback.h"
#include "menus/options/OptionConfigMenuButtonKind.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OptionConfigMenu;

namespace platform {
class Binder;
class CanvasGroup;
class Selectable;
}  // namespace platform

// The key list over the key assignment page: six keys; deciding one gives it to the action
// being assigned (swapping with its holder) and the list stays open; Cancel fades it out.
class OptionConfigMenuKeyList final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr float defaultAlpha = 0.4f;
    static constexpr int32_t showFrame = 5;
    static constexpr int32_t hideFrame = 5;

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // Fades in, then selects the key the action holds (silently).
    platform::Routine ShowKeyList(OptionConfigMenu* menu, OptionConfigMenuButtonKind select);
    // Fades out, then selects the action's row again and deactivates the overlay.
    platform::Routine HideKeyList();
    // Gives keyType to kind; an action that held it takes kind's key.
    static void SearchKey(OptionConfigMenuButtonKind kind, ConfigKeyType keyType);
    // One record field; std::out_of_range naming "kind" outside the six actions.
    static void SetKey(OptionConfigMenuButtonKind kind, ConfigKeyType keyType);
    // Alpha from startVal to endVal eased over frame frames (frame + 2 frames in all).
    platform::Routine ActAlphaMotion(platform::CanvasGroup* group, float startVal, float endVal,
                                     int32_t frame);

    OptionConfigMenuButtonKind SelectedButton() const { return selectedButton; }
    bool Fading() const { return co.IsRunning(); }

    void Bind(platform::Binder& b);

    std::vector<platform::Ref<platform::Selectable>> keyButtons;
    platform::Ref<platform::CanvasGroup> canvasGroup;

protected:
    void Awake() override;

private:
    void StartFade(float startVal, float endVal, int32_t frame);

    platform::RoutineHandle co;
    OptionConfigMenuButtonKind selectedButton = OptionConfigMenuButtonKind::Skip;
    platform::Ref<OptionConfigMenu> configMenu;
    bool firstSelect = true;
};

/*
 * Keeps a two-choice row and one boolean of the options record in step. InitOptionSystemModeData
 * has to run first to name the row's option; from then on ModeChange, called by the page or by a
 * side button, writes the flag and recolours both captions. The flag is not cached here, so the
 * record stays the one source.
 */
#include "menus/options/OptionSystemModeChange.h"

#include "content/EnvironmentData.h"
#include "input/MenuHost.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Points into the live record, so writing through the result changes the setting; null for a gauge
// row tells the callers there is no flag.
bool* OptionOf(OptionSystemMenuButtonKind type) {
    OptionSystemData& o = EnvironmentData::OptionSystemData();
    switch (type) {
        case OptionSystemMenuButtonKind::SkipMode:
            return &o.skipMode;
        case OptionSystemMenuButtonKind::ColorChange:
            return &o.clorChange;
        case OptionSystemMenuButtonKind::AutomaticSleep:
            return &o.automaticSleep;
        default:
            return nullptr;
    }
}

void Caption(platform::Button* button, float alpha) {
    if (!button || button->Owner()->ChildCount() == 0) return;
    if (auto* text = button->Owner()->GetChild(0)->GetComponent<platform::Text>()) {
        text->SetColor(platform::Color{1, 1, 1, alpha});
    }
}

}  // namespace

void OptionSystemModeChange::Bind(platform::Binder& b) {
    b.Ref("leftButton", leftButton);
    b.Ref("rightButton", rightButton);
}

void OptionSystemModeChange::Awake() {
    if (leftButton) leftButton->OnClick().AddListener([this] { OnButtonClick(false); });
    if (rightButton) rightButton->OnClick().AddListener([this] { OnButtonClick(true); });
}

void OptionSystemModeChange::InitOptionSystemModeData(OptionSystemMenuButtonKind type) {
    systemType = type;
    if (const bool* option = OptionOf(type)) ModeChange(*option);
}

void OptionSystemModeChange::ModeChange(bool mode) {
    if (bool* option = OptionOf(systemType)) *option = mode;
    // With true the right caption gets alpha 1 and the left 0.25; false swaps them.
    Caption(rightButton.Get(), mode ? 1.0f : hideAlpha);
    Caption(leftButton.Get(), mode ? hideAlpha : 1.0f);
}

void OptionSystemModeChange::OnButtonClick(bool mode) {
    if (auto* row = Owner()->GetComponent<platform::Selectable>()) row->Select();
    MenuHost::PlayMenuSe(MenuSe::Cursor);
    ModeChange(mode);
}

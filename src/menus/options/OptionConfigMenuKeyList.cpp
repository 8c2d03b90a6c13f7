/*
 * Fades a list of keys in over the assignment page, swaps keys in the live record when one is
 * decided and fades out on Cancel. ShowKeyList stores the page and the action being assigned, and
 * OnDecide, OnCancel and HideKeyList work from them later. Both fades share the handle co, and
 * each routine waits on it before it moves the selection. A button's place in keyButtons is used
 * as its ConfigKeyType, so the order of the buttons matters.
 */
#include "menus/options/OptionConfigMenuKeyList.h"

#include <string>

#include "content/EnvironmentData.h"
#include "content/StoryTrace.h"
#include "input/NavigationUtil.h"
#include "menus/options/OptionConfigMenu.h"
#include "menus/options/OptionConfigMenuButtonExt.h"
#include "menus/options/OptionPageUtil.h"
#include "motion/Easing.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Selectable.h"

void OptionConfigMenuKeyList::Bind(platform::Binder& b) {
    b.Refs("keyButtons", keyButtons);
    b.Ref("canvasGroup", canvasGroup);
}

void OptionConfigMenuKeyList::Awake() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
    std::vector<platform::Selectable*> keys;
    for (size_t n = 0; n < keyButtons.size(); ++n) {
        platform::Selectable* key = keyButtons[n].Get();
        if (!key) continue;
        keys.push_back(key);
        OptionPageUtil::SetAlpha(key->Owner(), defaultAlpha);
        OptionPageUtil::BindRow(key, this, static_cast<int32_t>(n));
    }
    NavigationUtil::Setup(keys, 1);
    // Woken with the page; shown only when a row is decided.
    Owner()->SetActive(false);
}

platform::Routine OptionConfigMenuKeyList::ShowKeyList(OptionConfigMenu* menu,
                                                       OptionConfigMenuButtonKind select) {
    // Set ahead of the Select at the end, so that the OnChoice it causes answers None; later moves
    // answer Input.
    firstSelect = true;
    for (const auto& key : keyButtons) {
        if (key) OptionPageUtil::SetAlpha(key->Owner(), defaultAlpha);
    }
    configMenu = menu;
    selectedButton = select;
    menu->showKeyList = true;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("options keylist open " + std::to_string(static_cast<int32_t>(select)));
    }
    StartFade(0, 1, showFrame);
    co_await co;
    const auto key = static_cast<size_t>(OptionConfigMenuButtonExt::GetKeyContent(select));
    // An action that holds key 2 puts the selection on the third button. If that slot is empty,
    // the selection stays where it was.
    if (key < keyButtons.size() && keyButtons[key]) keyButtons[key]->Select();
}

platform::Routine OptionConfigMenuKeyList::HideKeyList() {
    // Starts from the present alpha, so a list caught half faded in goes down from there without a
    // jump.
    StartFade(canvasGroup ? canvasGroup->Alpha() : 1.0f, 0, hideFrame);
    co_await co;
    OptionConfigMenu* menu = configMenu.Get();
    if (menu) {
        menu->showKeyList = false;
        const auto row = static_cast<size_t>(selectedButton);
        if (row < menu->configButtons.size() && menu->configButtons[row]) {
            menu->configButtons[row]->Select();
        }
    }
    if (StoryTrace::Enabled()) StoryTrace::Write("options keylist close");
    Owner()->SetActive(false);
}

void OptionConfigMenuKeyList::StartFade(float startVal, float endVal, int32_t frame) {
    // Two running fades would write the same alpha in turn, so the old one is stopped first.
    if (co.IsRunning()) StopRoutine(co);
    co = StartRoutine(ActAlphaMotion(canvasGroup.Get(), startVal, endVal, frame));
}

// With a null group the loop still waits its full number of frames, so showing and hiding keep
// their timing.
platform::Routine OptionConfigMenuKeyList::ActAlphaMotion(platform::CanvasGroup* group,
                                                          float startVal, float endVal,
                                                          int32_t frame) {
    if (group) group->SetAlpha(startVal);
    // With frame 5, t runs from 1 to 6 and a wait follows each step. The last t lies one past
    // frame, so the endVal set after the loop is what fixes the final alpha.
    for (int32_t t = 1; t <= frame + 1; ++t) {
        if (group) group->SetAlpha(Easing::InOutSine(t, startVal, endVal, frame));
        co_await platform::NextFrame{};
    }
    if (group) group->SetAlpha(endVal);
    co = {};
}

void OptionConfigMenuKeyList::SetKey(OptionConfigMenuButtonKind kind, ConfigKeyType keyType) {
    OptionConfigMenuButtonExt::KeyField(EnvironmentData::OptionKeyConfigData(), kind) = keyType;
}

// Writes only when another action holds keyType, so it relies on the six actions holding all six
// keys. Choosing the key that kind already has finds no other holder and changes nothing.
void OptionConfigMenuKeyList::SearchKey(OptionConfigMenuButtonKind kind, ConfigKeyType keyType) {
    for (int32_t k = 0; k < OptionConfigMenuButtonCount; ++k) {
        const auto other = static_cast<OptionConfigMenuButtonKind>(k);
        if (other == kind || OptionConfigMenuButtonExt::GetKeyContent(other) != keyType) continue;
        // The holder is written first, while kind still has its old key. If Skip has key 0 and
        // AutoPlay key 1, giving 1 to Skip sets AutoPlay to 0 and then Skip to 1; in the other
        // order both would end with 1.
        SetKey(other, OptionConfigMenuButtonExt::GetKeyContent(kind));
        SetKey(kind, keyType);
    }
}

MenuSe OptionConfigMenuKeyList::OnChoice(int32_t arg) {
    for (size_t n = 0; n < keyButtons.size(); ++n) {
        if (keyButtons[n]) {
            OptionPageUtil::SetAlpha(keyButtons[n]->Owner(),
                                     static_cast<int32_t>(n) == arg ? 1.0f : defaultAlpha);
        }
    }
    if (firstSelect) {
        firstSelect = false;
        return MenuSe::None;
    }
    return MenuSe::Input;
}

MenuSe OptionConfigMenuKeyList::OnDecide(int32_t arg) {
    SearchKey(selectedButton, static_cast<ConfigKeyType>(arg));
    // A swap changes two rows, so the page redraws its icons as a whole.
    if (OptionConfigMenu* menu = configMenu.Get()) menu->SetKeyIcon();
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("options key " + std::to_string(static_cast<int32_t>(selectedButton)) +
                          " " + std::to_string(arg));
    }
    return MenuSe::Decide;
}

MenuSe OptionConfigMenuKeyList::OnCancel(int32_t) {
    if (OptionConfigMenu* menu = configMenu.Get(); menu && menu->showKeyList) {
        StartRoutine(HideKeyList());
    }
    return MenuSe::None;
}

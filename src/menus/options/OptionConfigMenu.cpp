/*
 * Lists the story actions as rows, draws the icon of each one's key from the live options record
 * and opens the key list for a decided row. A row's place in configButtons is also its action kind
 * and the argument it reports, so the order of the buttons has to match
 * OptionConfigMenuButtonKind. The key list calls back into SetKeyIcon after a change, and while it
 * has showKeyList set, Cancel on a row is ignored.
 */
#include "menus/options/OptionConfigMenu.h"

#include <array>
#include <string>

#include "content/EnvironmentData.h"
#include "content/StoryTrace.h"
#include "input/KeyConfigUtil.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "menus/options/OptionConfigButton.h"
#include "menus/options/OptionConfigMenuButtonExt.h"
#include "menus/options/OptionConfigMenuKeyList.h"
#include "menus/options/OptionMenu.h"
#include "menus/options/OptionPageUtil.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

void OptionConfigMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("summaryText", summaryText);
    b.Refs("configButtons", configButtons);
    b.Value("keyIcons", keyIcons);
    BindPage(b);
    b.Ref("menuKeyList", menuKeyList);
}

void OptionConfigMenu::Awake() {
    UsePhoneLayout();
    std::vector<platform::Selectable*> rows;
    // n keeps counting over empty slots, so a row's argument still names its action; rows gathers
    // just the present ones for navigation.
    for (size_t n = 0; n < configButtons.size(); ++n) {
        platform::Selectable* row = configButtons[n].Get();
        if (!row) continue;
        rows.push_back(row);
        OptionPageUtil::SetAlpha(row->Owner(), defaultAlpha);
        OptionPageUtil::BindRow(row, this, static_cast<int32_t>(n));
    }
    NavigationUtil::Setup(rows, 1);
    // Changed after Setup and on a copy of its result, so the other links of the first row stay as
    // Setup made them.
    if (!rows.empty()) {
        platform::Navigation nav = rows[0]->GetNavigation();
        nav.selectOnUp = returnButton.Get();
        rows[0]->SetNavigation(nav);
    }
}

void OptionConfigMenu::Start() {
    SetKeyIcon();
    OptionPage::Start();
}

void OptionConfigMenu::Update() {
    if (MyInput::Menu().Menu().Push()) DefaultKeyConfig();
}

void OptionConfigMenu::OnDestroy() {
    // The story input follows the new assignment only from here on.
    if (EnvironmentData::instance && MyInput::Exists()) KeyConfigUtil::ApplySaveData();
}

// Looks at slot 0 alone: if that is empty the answer is nullptr, even when later rows exist.
platform::Selectable* OptionConfigMenu::FirstRow() const {
    return configButtons.empty() ? nullptr : configButtons[0].Get();
}

void OptionConfigMenu::InitAlpha() {
    for (const auto& row : configButtons) {
        if (row) OptionPageUtil::SetAlpha(row->Owner(), defaultAlpha);
    }
}

void OptionConfigMenu::SetKeyIcon() {
    // Stops at six because GetKeyContent throws for a kind beyond them.
    for (size_t n = 0; n < configButtons.size() && n < OptionConfigMenuButtonCount; ++n) {
        if (!configButtons[n]) continue;
        auto* row = configButtons[n]->Owner()->GetComponent<OptionConfigButton>();
        if (!row || !row->buttonImage) continue;
        const auto key = static_cast<size_t>(
            OptionConfigMenuButtonExt::GetKeyContent(static_cast<OptionConfigMenuButtonKind>(n)));
        // The key's number is its index in keyIcons. With six icons, key 5 takes the last one and
        // a key 6 would hand the image nullptr.
        row->buttonImage->SetSprite(key < keyIcons.size() ? keyIcons[key] : nullptr);
    }
}

void OptionConfigMenu::DefaultKeyConfig() {
    OptionKeyConfigData& keys = EnvironmentData::OptionKeyConfigData();
    const OptionKeyConfigData defaults{};
    // Compared before the assignment below, after which the two would be equal and NG would sound
    // each time. keys is a reference, so that assignment changes the live record.
    MenuHost::PlayMenuSe(keys == defaults ? MenuSe::NG : MenuSe::Decide);
    keys = defaults;
    SetKeyIcon();
    if (StoryTrace::Enabled()) StoryTrace::Write("options key defaults");
}

MenuSe OptionConfigMenu::OnChoice(int32_t arg) {
    for (size_t n = 0; n < configButtons.size(); ++n) {
        if (configButtons[n]) {
            OptionPageUtil::SetAlpha(configButtons[n]->Owner(),
                                     static_cast<int32_t>(n) == arg ? 1.0f : defaultAlpha);
        }
    }
    if (OptionConfigMenuKeyList* list = menuKeyList.Get(); list && list->Owner()->ActiveSelf()) {
        if (list->canvasGroup) list->canvasGroup->SetAlpha(0);
        list->Owner()->SetActive(false);
    }
    if (summaryText) {
        // GetDescription throws outside the six actions, so arg has to be 0 to 5.
        summaryText->SetText(std::string(OptionConfigMenuButtonExt::GetDescription(
            static_cast<OptionConfigMenuButtonKind>(arg))));
    }
    return MenuSe::Input;
}

MenuSe OptionConfigMenu::OnDecide(int32_t arg) {
    if (OptionConfigMenuKeyList* list = menuKeyList.Get()) {
        // Needed before the routine: the list's Awake leaves its object inactive, and ShowKeyList
        // does not turn it on.
        list->Owner()->SetActive(true);
        StartRoutine(list->ShowKeyList(this, static_cast<OptionConfigMenuButtonKind>(arg)));
    }
    return MenuSe::Decide;
}

MenuSe OptionConfigMenu::OnCancel(int32_t) {
    if (showKeyList) return MenuSe::None;
    return OptionMenu::ReturnRule();
}

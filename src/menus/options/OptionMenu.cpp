/*
 * Switches between the option pages and leads back to the menu they were opened from. Focus or
 * decision on a tab and the Prev and Next inputs all go through ChangeTab, which shows one page,
 * marks its tab and moves the selection into the page. The return button reports to the same
 * callbacks under ReturnArg, so they test for that number first. One index stands for tab, page
 * and title, so the order of the tab buttons, Pages and OptionMenuTabButtonKind has to agree.
 */
#include "menus/options/OptionMenu.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "content/EnvironmentData.h"
#include "content/StoryTrace.h"
#include "input/MyInput.h"
#include "input/UiSelectHandler.h"
#include "menus/MenuManager.h"
#include "menus/host/MenuReturn.h"
#include "menus/options/OptionConfigMenu.h"
#include "menus/options/OptionMenuTabButtonKindExt.h"
#include "menus/options/OptionSoundMenu.h"
#include "menus/options/OptionSystemMenu.h"
#include "menus/options/OptionVoiceMenu.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

constexpr int32_t kPhoneTabs = 3;
constexpr int32_t kAllTabs = 4;

void SetPageActive(platform::Component* page, bool active) {
    if (page) page->Owner()->SetActive(active);
}

bool PageActive(const platform::Component* page) {
    return page && page->Owner()->ActiveInHierarchy();
}

}  // namespace

void OptionMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("subFolderTitle", subFolderTitle);
    // A layout may lack either tab bar object, which is why Awake tests both before switching
    // them.
    b.OptionalRef("tabObj", tabObj);
    b.Refs("tabButtons", tabButtons);
    b.OptionalRef("smartPhoneTabObj", smartPhoneTabObj);
    b.Refs("smartPhoneTabButtons", smartPhoneTabButtons);
    b.Ref("systemMenu", systemMenu);
    b.Ref("soundMenu", soundMenu);
    b.Ref("voiceMenu", voiceMenu);
    b.Ref("configMenu", configMenu);
}

void OptionMenu::Awake() {
    // Set first, because the choice of tab bar here and in CurrentTabs depends on it.
    smartPhone = true;
    UiSelectHandler::Listen(returnButton.Get(), this, ReturnArg, true);
    if (tabObj) tabObj->SetActive(!smartPhone);
    if (smartPhoneTabObj) smartPhoneTabObj->SetActive(smartPhone);
    // Just the bar in use gets listeners, and each tab reports its place in the bar, which is also
    // its page number.
    const auto& tabs = CurrentTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        UiSelectHandler::Listen(tabs[i].Get(), this, static_cast<int32_t>(i));
    if (StoryTrace::Enabled()) StoryTrace::Write("options open");
}

void OptionMenu::Update() {
    if (MyInput::Menu().Prev().Push()) PrevNextCount(-1);
    if (MyInput::Menu().Next().Push()) PrevNextCount(+1);
}

void OptionMenu::OnDestroy() {
    // Every change is already in the records; this one write keeps them for the next start.
    const bool written = EnvironmentData::instance && EnvironmentData::WriteSaveData();
    // Without an EnvironmentData instance nothing is written, and the trace reports that as failed
    // too.
    if (StoryTrace::Enabled()) StoryTrace::Write(written ? "options env" : "options env failed");
}

const std::vector<platform::Ref<platform::Selectable>>& OptionMenu::CurrentTabs() const {
    return smartPhone ? smartPhoneTabButtons : tabButtons;
}

void OptionMenu::ChangeTab(int32_t index) {
    switch (index) {
        case 0:
        case 1:
        case 2:
        case 3:
            ActiveChange(index, index == 0, index == 1, index == 2, index == 3);
            // Comes after ActiveChange, so the page is already switched on when it selects its
            // row.
            if (OptionPage* page = Pages()[static_cast<size_t>(index)]) page->InitSelected();
            return;
        case ReturnArg:
            return;
        default:
            throw std::out_of_range("index: " + std::to_string(index));
    }
}

// The index sets the stored tab, the title and the marked tab, while the flags alone decide which
// pages are active. A caller has to pass flags that match the index, as ChangeTab does.
void OptionMenu::ActiveChange(int32_t index, bool system, bool sound, bool voice, bool config) {
    selectTabID = index;
    const std::string_view title =
        OptionMenuTabButtonKindExt::GetText(static_cast<OptionMenuTabButtonKind>(index));
    if (subFolderTitle) subFolderTitle->SetText(std::string(title));
    const auto& tabs = CurrentTabs();
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (!tabs[i]) continue;
        if (auto* image = tabs[i]->Owner()->GetComponent<platform::Image>()) {
            image->SetColor(
                platform::Color{1, 1, 1, static_cast<int32_t>(i) == index ? changeAlpha : 0.0f});
        }
    }
    SetPageActive(systemMenu.Get(), system);
    SetPageActive(soundMenu.Get(), sound);
    SetPageActive(voiceMenu.Get(), voice);
    SetPageActive(configMenu.Get(), config);
    if (StoryTrace::Enabled()) StoryTrace::Write("options tab " + std::string(title));
}

void OptionMenu::PrevNextCount(int32_t val) {
    const int32_t count = smartPhone ? kPhoneTabs : kAllTabs;
    selectTabID += val;
    // Each end wraps to the other. With three tabs, a step forward from 2 gives 3 and becomes 0,
    // and a step back from 0 gives -1 and becomes 2.
    if (selectTabID < 0) selectTabID = count - 1;
    if (selectTabID > count - 1) selectTabID = 0;
    ChangeTab(selectTabID);
}

std::array<OptionPage*, 4> OptionMenu::Pages() const {
    return {systemMenu.Get(), soundMenu.Get(), voiceMenu.Get(), configMenu.Get()};
}

// Asks the pages themselves and not selectTabID, which keeps its number even when no page is
// active.
OptionPage* OptionMenu::ActivePage() const {
    for (OptionPage* page : Pages()) {
        if (PageActive(page)) return page;
    }
    return nullptr;
}

platform::Selectable* OptionMenu::ActiveFirstRow() const {
    const OptionPage* page = ActivePage();
    return page ? page->FirstRow() : nullptr;
}

MenuSe OptionMenu::OnChoice(int32_t arg) {
    // Focus alone is enough to change the page; a tab need not be decided.
    if (arg != ReturnArg) {
        ChangeTab(arg);
        return MenuSe::None;
    }
    // The selection is now on the return button, so the page sets its rows back to their resting
    // look.
    if (OptionPage* page = ActivePage()) page->InitAlpha();
    if (returnButton) {
        platform::Navigation nav = returnButton->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        // Set anew at each focus, because the row below depends on the page on show. The
        // navigation is edited as a copy and handed back, so its other links are kept.
        nav.selectOnDown = ActiveFirstRow();
        returnButton->SetNavigation(nav);
    }
    return MenuSe::None;
}

MenuSe OptionMenu::OnDecide(int32_t arg) {
    if (arg != ReturnArg) {
        ChangeTab(arg);
        return MenuSe::None;
    }
    return ReturnRule();
}

// On a tab, Cancel does nothing and stays silent; here it leaves the screen only from the return
// button.
MenuSe OptionMenu::OnCancel(int32_t arg) {
    return arg == ReturnArg ? ReturnRule() : MenuSe::None;
}

// Static and based on MenuManager::parentMenu, so a page can use it for its own Cancel without a
// pointer to this screen, as OptionConfigMenu does.
MenuSe OptionMenu::ReturnRule() {
    const std::optional<MenuReturn::Target> target =
        MenuReturn::Find(MenuReturn::SubMenu::Option, MenuManager::parentMenu, "OptionMenu");
    if (!target) return MenuSe::None;
    if (StoryTrace::Enabled())
        StoryTrace::Write(target->top ? "options return top" : "options return game");
    MenuReturn::Show(*target);
    return MenuSe::Cancel;
}

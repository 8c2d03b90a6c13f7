/*
 * Builds the memorabilia grid from two parallel lists joined by index: the open flags in
 * GlobalData and the texts and picture names in ContentsDatabase. Awake counts and awards, creates
 * the entries and links them for directional input, then Start selects the first one. From there
 * callbacks drive the screen: OnChoice shows and scrolls to an entry, while OnCancel, or OnDecide
 * on the return button, leaves through ReturnToParent. One index serves as listener argument,
 * position in imageButtons and record number, so these must stay in step.
 */
#include "menus/collection/Memorabilia.h"

#include <algorithm>
#include <optional>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/MenuUtil.h"
#include "menus/collection/CollectionPicture.h"
#include "menus/collection/MemorabiliaItem.h"
#include "menus/host/MenuManager.h"
#include "menus/host/MenuReturn.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("memorabilia " + line);
}

}  // namespace

void Memorabilia::Bind(platform::Binder& b) {
    b.Ref("scroll", scroll);
    b.Ref("returnButton", returnButton);
    b.Value("buttonPrefab", buttonPrefab);
    b.Ref("contentParent", contentParent);
    b.Ref("summaryText", summaryText);
    b.Ref("valText", valText);
}

int Memorabilia::Rate(int obtained, int total) {
    if (total <= 0) return 0;
    // The cast cuts the fraction off, so 2 of 3 gives 66 and 59 of 60 gives 98; 100 appears only
    // when nothing is missing.
    return static_cast<int>(static_cast<float>(obtained) / static_cast<float>(total) * 100.0f);
}

std::string Memorabilia::SummaryText(int index, bool obtained, std::string_view title,
                                     std::string_view text) {
    std::string out = MenuUtil::Number(index);
    if (obtained) {
        out += "：[";
        out += title;
        out += "] ";
    } else {
        out += "：[？？？] ";
    }
    out += text;
    return out;
}

void Memorabilia::SetPercentage(int value) {
    if (valText) valText->SetText(std::to_string(std::clamp(value, 0, 100)));
}

// With 60 records and 59 open, the last being closed, the text shows 98 and the award follows; the
// next opening counts 60 and shows 100. An already open last entry skips the award, so the
// progress is not written on each visit.
void Memorabilia::FlagCheck() {
    if (!GlobalData::instance) return;
    std::vector<Collectible>& records = GlobalData::Memorabilia();
    const int total = static_cast<int>(records.size());
    const int obtained = static_cast<int>(std::count_if(
        records.begin(), records.end(), [](const Collectible& c) { return c.isOpen; }));
    const int rate = Rate(obtained, total);
    SetPercentage(rate);
    Trace("rate " + std::to_string(rate));
    // The last entry is the reward for all the others.
    if (total > 0 && obtained == total - 1 && !records.back().isOpen) {
        // The flag is set before the write because the write saves it. If the write fails the
        // entry stays open in memory and the failure shows only in the trace.
        records.back().isOpen = true;
        const bool written = GlobalData::WriteSaveData();
        Trace("award " + MenuUtil::Number(total - 1) + (written ? " glb" : " glb failed"));
    }
}

// FlagCheck has to come before CreateEntries, which reads the open flags once: a last entry
// awarded now then appears with its picture instead of its cover. SetNavigation needs the finished
// button list.
void Memorabilia::Awake() {
    FlagCheck();
    UiSelectHandler::Listen(returnButton.Get(), this, returnButtonID, true);
    CreateEntries();
    SetNavigation();
}

void Memorabilia::CreateEntries() {
    if (!GlobalData::instance || !ContentsDatabase::instance || !buttonPrefab || !contentParent)
        return;
    const std::vector<Collectible>& records = GlobalData::Memorabilia();
    const std::vector<MemorabiliaDatabase>& catalogue = ContentsDatabase::MemorabiliaDatas();
    // The shorter list sets the count, so an index below imageButtons.size() is valid in both
    // lists. OnChoice relies on this.
    const size_t count = std::min(records.size(), catalogue.size());
    imageButtons.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        platform::SceneObject* entry = buttonPrefab.Instantiate(contentParent.Get());
        if (!entry) break;
        auto* button = entry->GetComponent<platform::Selectable>();
        // A missing Selectable is stored as null rather than skipped, which keeps later positions
        // equal to their record numbers.
        imageButtons.push_back(button);
        if (auto* handler = entry->GetComponent<UiSelectHandler>())
            handler->SetListener(this, static_cast<int32_t>(i));
        if (auto* item = entry->GetComponent<MemorabiliaItem>()) {
            const bool open = records[i].isOpen;
            if (platform::Image* icon = item->icon.Get()) {
                icon->Owner()->SetActive(open);
                if (open) {
                    icon->SetSprite(CollectionPicture::Find(catalogue[i].Image));
                    // The native size comes from the sprite, so it is applied only when a picture
                    // was found.
                    if (icon->GetSprite()) icon->SetNativeSize();
                }
            }
            if (item->unknown) item->unknown->SetActive(!open);
        }
        MenuUtil::SetAlpha(button, defaultAlpha);
    }
}

void Memorabilia::SetNavigation() {
    if (imageButtons.empty()) return;
    NavigationUtil::Setup(imageButtons, columns);
    platform::Selectable* back = returnButton.Get();
    // The first row may be short: 4 entries give 4 links up to the return button, not 6.
    const size_t top = std::min<size_t>(imageButtons.size(), columns);
    for (size_t i = 0; i < top; ++i) {
        if (!imageButtons[i]) continue;
        // Changing a copy of the links that Setup made keeps the other directions of the entry.
        platform::Navigation nav = imageButtons[i]->GetNavigation();
        nav.selectOnUp = back;
        imageButtons[i]->SetNavigation(nav);
    }
    if (back) {
        platform::Navigation nav = back->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.selectOnDown = imageButtons[0];
        nav.selectOnRight = imageButtons[0];
        back->SetNavigation(nav);
    }
}

void Memorabilia::Start() {
    externalSelection = true;
    if (!imageButtons.empty() && imageButtons[0]) imageButtons[0]->Select();
}

// An index that matches no entry, such as -1, dims the whole grid.
void Memorabilia::SetAlphas(int selected) {
    for (size_t i = 0; i < imageButtons.size(); ++i)
        MenuUtil::SetAlpha(imageButtons[i], static_cast<int>(i) == selected ? 1.0f : defaultAlpha);
}

MenuSe Memorabilia::OnChoice(int32_t arg) {
    if (arg == returnButtonID) {
        SetAlphas(-1);
        if (summaryText) summaryText->SetText("");
        return MenuSe::None;
    }
    // This check also covers an empty grid, so the lookups below are not reached when
    // CreateEntries gave up for lack of data.
    if (arg < 0 || arg >= static_cast<int32_t>(imageButtons.size())) return MenuSe::None;
    SetAlphas(arg);
    const size_t i = static_cast<size_t>(arg);
    const bool open = GlobalData::Memorabilia()[i].isOpen;
    const MemorabiliaDatabase& record = ContentsDatabase::MemorabiliaDatas()[i];
    if (summaryText) {
        summaryText->SetText(
            SummaryText(arg, open, record.title, open ? record.unlockSummary : record.lockSummary));
    }
    // The spacing stays zero when the content has no grid layout.
    platform::Vector2 spacing{};
    if (contentParent) {
        if (auto* grid = contentParent->GetComponent<platform::GridLayoutGroup>())
            spacing = grid->Spacing();
    }
    ScrollUtil::ScrollToSelectedButtonVertical(scroll.Get(), imageButtons[i], spacing);
    Trace("select " + MenuUtil::Number(arg) + (open ? " open" : " locked"));
    return MenuUtil::SelectionSe(externalSelection);
}

MenuSe Memorabilia::OnDecide(int32_t arg) {
    if (arg != returnButtonID) return MenuSe::None;
    return ReturnToParent();
}

MenuSe Memorabilia::OnCancel(int32_t) {
    return ReturnToParent();
}

// Without a target nothing is shown or hidden and no sound is answered, so the player stays on
// this screen.
MenuSe Memorabilia::ReturnToParent() {
    const std::optional<MenuReturn::Target> target =
        MenuReturn::Find(MenuReturn::SubMenu::Memorabilia, MenuManager::parentMenu, "Memorabilia");
    if (!target) return MenuSe::None;
    Trace(target->top ? "return top" : "return game");
    MenuReturn::Show(*target);
    return MenuSe::Cancel;
}

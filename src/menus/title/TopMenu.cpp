/*
 * Runs the title's two button lists and the first start. OnDecide remembers the button in
 * selectKind and starts Decision, which opens a menu, switches lists or plays the help picture.
 * Once decided is set, further decisions are ignored until SelectButton clears it, so a return to
 * the title has to go through SelectButton. If the assets are not ready, Decision ends with
 * decided still false, and closing the loading dialog either repeats the decision or gives the
 * button back.
 */
#include "menus/title/TopMenu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/AssetLoader.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/IEntryPoint.h"
#include "content/StoryTrace.h"
#include "input/NavigationUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/IMenuManagerListener.h"
#include "menus/host/MenuManager.h"
#include "motion/RectMotion.h"
#include "motion/RepeatTrim.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/TextWindow2.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("title " + line);
}

// Accepts 0 to 9; a kind of 10 throws with the text "kind: 10".
void CheckKind(int32_t kind, const char* name) {
    if (kind < 0 || kind >= TopMenu::ButtonCount)
        throw std::invalid_argument(std::string(name) + ": " + std::to_string(kind));
}

}  // namespace

void TopMenu::Bind(platform::Binder& b) {
    b.Ref("help", help);
    b.Ref("selectMenu", selectMenu);
    b.Ref("galleryMenu", galleryMenu);
    b.Refs("selectMenuButtons", selectMenuButtons);
    b.Refs("galleryMenuButtons", galleryMenuButtons);
    b.Ref("timeText", timeText);
    b.Ref("temperatureText", temperatureText);
    b.OptionalRef("radianGauge", radianGauge);
    b.OptionalRef("horizontalGauge", horizontalGauge);
    b.Refs("percentageText", percentageText);
    b.Value("horizontalGaugeMin", horizontalGaugeMin);
    b.Refs("selectMenuMotion", selectMenuMotion);
    b.Refs("galleryMenuMotion", galleryMenuMotion);
    b.Method("OnHelptap", [this] { OnHelptap(); });
}

// Kinds count through both lists: kind 5 is entry 1 of the gallery list (5 - 4). A negative kind
// becomes a huge index and gives null, as does a list bound with too few buttons.
platform::Selectable* TopMenu::Button(int32_t kind) const {
    const auto& list = kind < MainCount ? selectMenuButtons : galleryMenuButtons;
    const size_t index = static_cast<size_t>(kind < MainCount ? kind : kind - MainCount);
    return index < list.size() ? list[index].Get() : nullptr;
}

// --- creation and the frame ---

void TopMenu::Awake() {
    // Comes before Start fills the gauges, so a record opened here is already counted in the
    // percentage.
    FlagCheck();
    // The bar's full extent as laid out. SetPercentage overwrites the bar's own value, so
    // computing from that would shrink the bar again on a second call.
    if (horizontalGauge) offsetMax = horizontalGauge->OffsetMax();
    for (int32_t kind = 0; kind < ButtonCount; ++kind) {
        platform::Selectable* button = Button(kind);
        auto* handler = button ? button->Owner()->GetComponent<UiSelectHandler>() : nullptr;
        if (!handler) continue;
        handler->SetListener(this, kind);
        handler->SetSingleClickMode(true);
    }
    // The two lists are linked separately, so Up and Down stay within the visible one. Missing
    // buttons are left out, which joins their neighbours directly.
    for (auto* list : {&selectMenuButtons, &galleryMenuButtons}) {
        std::vector<platform::Selectable*> column;
        for (const auto& button : *list) {
            if (button) column.push_back(button.Get());
        }
        NavigationUtil::SetupVertical(column);
    }
    if (help) help->Owner()->SetActive(false);
}

void TopMenu::Start() {
    // The clock is read afresh first: the reading the host holds may be hours old with the same
    // minute (or the year-1 start value at 00 minutes), which NeedUpdateTimeText would not
    // report as a change, and that old time would stand until the minute turned.
    MenuManager::NeedUpdateTimeText();
    if (timeText) timeText->SetText(MenuManager::TimeText());
    SetPercentage();
}

void TopMenu::Update() {
    // The call stands first because it also refreshes the host's reading, which must happen even
    // when no text is bound.
    if (MenuManager::NeedUpdateTimeText() && timeText) timeText->SetText(MenuManager::TimeText());
}

void TopMenu::OnDestroy() {
    for (int32_t kind = 0; kind < ButtonCount; ++kind) {
        platform::Selectable* button = Button(kind);
        if (auto* handler = button ? button->Owner()->GetComponent<UiSelectHandler>() : nullptr)
            handler->RemoveListener();
    }
}

// --- what the host and the first frame call ---

void TopMenu::SelectButton(TopMenuButtonKind kind) {
    const auto k = static_cast<int32_t>(kind);
    CheckKind(k, "kind");
    decided = false;
    const bool main = k < MainCount;
    platform::SceneObject* shown = (main ? selectMenu : galleryMenu).Get();
    platform::SceneObject* hidden = (main ? galleryMenu : selectMenu).Get();
    // The order matters: the new list must be active before its button is selected, and the old
    // one is hidden last, so the selection has left it by then.
    if (shown) shown->SetActive(true);
    if (platform::Selectable* button = Button(k)) button->Select();
    if (hidden) hidden->SetActive(false);
    Trace("select " + std::to_string(k));
}

void TopMenu::SetTemperature(int32_t value) {
    if (temperatureText) temperatureText->SetText(std::to_string(value) + "℃");
}

// Truncation keeps an unfinished collection from rounding up: 199 of 200 is 99.5 and gives 99. A
// count of 0 answers 0 and avoids the division.
int32_t TopMenu::Percentage(int32_t open, int32_t count) {
    if (count <= 0) return 0;
    const float p = static_cast<float>(open) / static_cast<float>(count) * 100.0f;
    return std::clamp(static_cast<int32_t>(p), 0, 100);
}

// Without global data both counts stay 0 and the gauges show 0 percent. Ring, bar and digits all
// use the same truncated value, so they agree.
void TopMenu::SetPercentage() {
    int32_t count = 0;
    int32_t open = 0;
    if (GlobalData::instance) {
        const auto& records = GlobalData::Memorabilia();
        count = static_cast<int32_t>(records.size());
        open = static_cast<int32_t>(
            std::count_if(records.begin(), records.end(), [](const auto& c) { return c.isOpen; }));
    }
    const int32_t p = Percentage(open, count);
    const float c = static_cast<float>(p) / 100.0f;
    if (RepeatTrim* ring = radianGauge.Get()) {
        ring->maxPercentage = c;
        ring->ShowAnimation();
    }
    if (platform::RectTransform* bar = horizontalGauge.Get()) {
        // At 0 percent the bar is hidden instead of being drawn at its smallest size.
        bar->Owner()->SetActive(p != 0);
        // Slides the right edge between -horizontalGaugeMin and the stored full extent. With a
        // minimum of 239 and a full x of 0, 50 percent gives 0.5 * 0 - 0.5 * 239 = -119.5, and 100
        // percent gives 0.
        if (p != 0)
            bar->SetOffsetMax({c * offsetMax.x - (1 - c) * horizontalGaugeMin, offsetMax.y});
    }
    const std::string digits = std::to_string(p);
    for (const auto& text : percentageText) {
        if (text) text->SetText(digits);
    }
    Trace("percentage " + digits);
}

void TopMenu::FlagCheck() {
    if (!GlobalData::instance) return;
    auto& records = GlobalData::Memorabilia();
    // The empty test must come first, since back() needs an element. An open last record ends here
    // too, so the save data is not written again at later visits.
    if (records.empty() || records.back().isOpen) return;
    const auto open =
        std::count_if(records.begin(), records.end(), [](const auto& c) { return c.isOpen; });
    // The last record is known to be closed here, so this count means that all others are open: of
    // 50 records, 49 pass and 48 do not. A single record opens at once.
    if (static_cast<size_t>(open) != records.size() - 1) return;
    records.back().isOpen = true;
    GlobalData::WriteSaveData();
    Trace("memorabilia complete");
}

// --- the buttons ---

MenuSe TopMenu::OnChoice(int32_t) {
    return MenuSe::None;
}

MenuSe TopMenu::OnDecide(int32_t arg) {
    CheckKind(arg, "kind");
    const auto kind = static_cast<TopMenuButtonKind>(arg);
    // Stored before the routine starts, because the loading dialog's callbacks use it to repeat
    // the decision or select the button again.
    selectKind = kind;
    StartRoutine(Decision(kind));
    // Decision sets prevDecided in its first line, so this test relies on StartRoutine running the
    // routine up to its first wait before it returns. An ignored decision makes no sound.
    if (prevDecided) return MenuSe::None;
    return kind == TopMenuButtonKind::ReturnHome ? MenuSe::Cancel : MenuSe::Decide;
}

MenuSe TopMenu::OnCancel(int32_t arg) {
    CheckKind(arg, "arg");
    // The main list is the top level, so Cancel has nowhere to go.
    if (arg < MainCount) return MenuSe::None;
    if (arg == static_cast<int32_t>(TopMenuButtonKind::ReturnHome)) {
        StartRoutine(SwitchList(false));
        return MenuSe::Cancel;
    }
    // Cancel leaves the gallery list in two steps: from PHOTO the first press moves to RETURN, and
    // the second, on RETURN, starts the switch to the main list.
    SelectButton(TopMenuButtonKind::ReturnHome);
    return MenuSe::Input;
}

platform::Routine TopMenu::Decision(TopMenuButtonKind kind) {
    prevDecided = decided;
    const auto k = static_cast<int32_t>(kind);
    if (decided) {
        Trace("decide " + std::to_string(k) + " ignored");
        co_return;
    }
    Trace("decide " + std::to_string(k));
    switch (kind) {
        case TopMenuButtonKind::GameStart:
            if (!GlobalData::instance || !GlobalData::FirstStart().isOpen) {
                // Sets decided itself, at its end.
                platform::Routine first = FirstStartSequence();
                co_await std::move(first);
                co_return;
            }
            MenuManager::ShowGameStartMenu(GameStartMenuButtonKind::Episodes);
            break;
        case TopMenuButtonKind::Continue:
            MenuManager::ShowLoadMenu();
            break;
        case TopMenuButtonKind::Gallery:
            // Leaves decided false on purpose: the dialog is open now, and a repeated Decision
            // would be ignored if the flag were set.
            if (!CheckLoadAssets()) co_return;
            // SwitchList waits before it calls SelectButton, so decided is set below first and
            // blocks the buttons during the motion; SelectButton then clears it.
            StartRoutine(SwitchList(true));
            break;
        case TopMenuButtonKind::Option:
            MenuManager::ShowOptionMenu();
            break;
        case TopMenuButtonKind::ReturnHome:
            StartRoutine(SwitchList(false));
            break;
        case TopMenuButtonKind::Photo:
            MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind::Photo);
            break;
        case TopMenuButtonKind::Movie:
            MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind::Movie);
            break;
        case TopMenuButtonKind::Archives:
            MenuManager::ShowArchiveMenu();
            break;
        case TopMenuButtonKind::Music:
            MenuManager::ShowMusicMenu();
            break;
        case TopMenuButtonKind::Memorabilia:
            MenuManager::ShowMemorabilia();
            break;
    }
    decided = true;
}

// --- the first start ---

void TopMenu::SetHelpColor(float rgb, float a) {
    if (platform::Image* picture = help.Get()) picture->SetColor({rgb, rgb, rgb, a});
}

// Leaving early at one of the checks keeps decided false, so GAME START can be decided again. Both
// checks come before the picture is shown.
platform::Routine TopMenu::FirstStartSequence() {
    if (!StartCheckAssets(false)) co_return;
    if (!CheckLoadAssets()) co_return;
    platform::Image* picture = help.Get();
    if (!picture) co_return;
    // Made black and transparent before it is activated, so the picture does not flash up at full
    // brightness.
    SetHelpColor(0, 0);
    picture->Owner()->SetActive(true);
    // Ok taps the picture, and no title button under it can be decided meanwhile.
    if (auto* button = picture->Owner()->GetComponent<platform::Selectable>()) button->Select();
    Trace("help show");
    for (int32_t i = 0; i < HelpFadeInFrames; ++i) {
        // Brightness and opacity rise together: step 3 of 15 gives 0.2 for both. The last step
        // reaches only 14/15, so the full value is set after the loop.
        const float v = static_cast<float>(i) / HelpFadeInFrames;
        SetHelpColor(v, v);
        co_await platform::NextFrame{};
    }
    SetHelpColor(1, 1);
    co_await platform::Seconds{HelpWaitSeconds};
    // Taps before this point do not count.
    helpTap = false;
    co_await platform::Until{[this] { return helpTap; }};
    Trace("help tap");
    for (int32_t j = 0; j < HelpDarkenFrames; ++j) {
        // Only the brightness falls, from 60/60 to 1/60. Opacity stays 1, so the picture turns
        // black without showing the title beneath it.
        SetHelpColor(static_cast<float>(HelpDarkenFrames - j) / HelpDarkenFrames, 1);
        co_await platform::NextFrame{};
    }
    SetHelpColor(0, 1);
    // Recorded only after the tap and the darkening, so a game closed earlier shows the help
    // picture again at the next GAME START.
    if (GlobalData::instance) {
        GlobalData::FirstStart().isOpen = true;
        GlobalData::WriteSaveData();
    }
    const IEntryPoint* entry = Global::StartUp();
    StartEpisode(entry ? entry->StartSceneID() : 1);
    decided = true;
}

void TopMenu::StartEpisode(int32_t labelID) {
    if (StoryTrace::Enabled()) {
        // Label IDs count from 1: with 20 labels, 20 is known, while 0 and 21 are written as plain
        // numbers. The range is tested before the name is looked up, and all this serves the trace
        // only.
        const bool known =
            labelID >= 1 && static_cast<size_t>(labelID) <= AssetLoader::labelIDs.size();
        const std::string* label = known ? AssetLoader::GetLabelName(labelID) : nullptr;
        StoryTrace::Write("startup gamestart " + (label ? *label : std::to_string(labelID)));
    }
    // The menus are dismissed before the scenario starts, so the story does not begin under the
    // title.
    MenuManager::DismissAllMenu();
    if (IMenuManagerListener* story = MenuManager::Listener()) story->StartScenario(labelID);
    // The reading modes, held off while the title played, are the player's again.
    if (TextWindow2* window = Global::TextWindow()) window->disableSkips = false;
}

// --- content ---

bool TopMenu::CheckLoadAssets() {
    return loadCheck.Check(*this, LoadingTag, true, true);
}

void TopMenu::OnGameMenuDecide() {
    // Goes through Decision like a button press, so it is ignored while decided is set.
    StartRoutine(Decision(selectKind));
}

void TopMenu::OnGMOpenSelectDialog(int32_t tag, SmpDialogController* dialog) {
    loadCheck.OnOpen(*this, tag, dialog);
}

void TopMenu::OnGMCloseSelectDialog(int32_t tag, SmpDialogController*) {
    switch (loadCheck.OnClose(tag)) {
        case AssetLoadCheck::Closed::Repeat:
            // For a first GAME START this runs the whole sequence from its beginning, including
            // the asset checks.
            StartRoutine(Decision(selectKind));
            break;
        case AssetLoadCheck::Closed::ErrorClosed:
            // The decision was dropped: the button decided is the player's again.
            SelectButton(selectKind);
            break;
        case AssetLoadCheck::Closed::Other:
            break;
    }
}

// --- the list switches ---

platform::Routine TopMenu::SwitchList(bool toGallery) {
    Trace(toGallery ? "switch gallery" : "switch main");
    // Only the list being left is animated; the other one is still hidden and appears in
    // SelectButton.
    for (const auto& motion : toGallery ? selectMenuMotion : galleryMenuMotion) {
        if (motion) motion->HideMotion();
    }
    // Gives the hide motions 0.5 or 0.4 seconds. SelectButton deactivates the old list, so calling
    // it at once would cut them off.
    co_await platform::Seconds{toGallery ? ToGallerySeconds : ToMainSeconds};
    // Going back selects GALLERY, the button that opened the list, so the player finds the cursor
    // where it was.
    SelectButton(toGallery ? TopMenuButtonKind::Photo : TopMenuButtonKind::Gallery);
}

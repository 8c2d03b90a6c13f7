/*
 * Runs the episode selection screen: choosing an episode button fills a panel with its entries,
 * and deciding an entry starts the story at a label. Buttons are known by one numeric kind, which
 * Awake gives to their handlers and which arrives again in OnChoice, OnDecide and OnCancel.
 * OnChoice records the selection and fills the panel, and Update uses that record to move between
 * buttons and panel. OnDecide stores the kind and calls Decide, which may run again for the same
 * kind after a dialog before StartEpisode finally dismisses the menus.
 */
#include "menus/episodes/GameStartMenu.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>

#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/IEntryPoint.h"
#include "content/IInputNameMenu.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/IMenuManagerListener.h"
#include "menus/MenuUtil.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/episodes/GameStartMenuButtonKindExt.h"
#include "menus/episodes/GameStartMenuEpisodeContent.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Binder.h"
#include "platform/assets/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/TextWindow2.h"

namespace {

using K = GameStartMenuButtonKind;
using Ext = GameStartMenuButtonKindExt;

// Ranges, button indices and episode numbers are all computed from a kind's integer value, so
// inserting or reordering enumerators breaks this screen without a compile error.
constexpr int V(K kind) {
    return static_cast<int>(kind);
}

// The memorabilia (by index) that open Extra1 and Extra3 together.
constexpr std::array<int, 15> kExtra1Memorabilia{21, 22, 23, 24, 26, 27, 28, 29,
                                                 31, 32, 33, 35, 36, 38, 39};
// With the list above this covers indices 21 to 40 once each; the second extra takes 0 to 20.
constexpr std::array<int, 5> kExtra3Memorabilia{25, 30, 34, 37, 40};
// This and the next constant are episode numbers, that is, indices into GlobalData::Episode(), and
// not button kinds.
constexpr int kExtra1 = 17;
constexpr int kEmberlay = 16;

// Without a GlobalData instance there is no saved progress; the screen then treats every episode
// except 0 as closed.
bool Progressed() {
    return GlobalData::instance != nullptr;
}

// Leaves the Progressed check to its caller, OpenExtraEpisodes. An index beyond the list counts as
// closed, so a short list can keep an extra shut but cannot open one.
bool MemorabiliaOpen(int index) {
    const auto& list = GlobalData::Memorabilia();
    return index >= 0 && static_cast<size_t>(index) < list.size() &&
           list[static_cast<size_t>(index)].isOpen;
}

// Points into the saved list itself, so use the result at once and do not keep it. Null stands for
// a negative or too large number as well as for missing progress.
const Progress* EpisodeRecord(int k) {
    if (!Progressed() || k < 0) return nullptr;
    const auto& list = GlobalData::Episode();
    return static_cast<size_t>(k) < list.size() ? &list[static_cast<size_t>(k)] : nullptr;
}

// Null when the database is not there or has no such episode. A grid entry is then cleared, while
// the character and finale panels keep what they showed.
const EpisodesDatabase* Catalogue(int k) {
    if (!ContentsDatabase::instance || k < 0) return nullptr;
    const auto& list = ContentsDatabase::EpisodesBasicDatas();
    return static_cast<size_t>(k) < list.size() ? &list[static_cast<size_t>(k)] : nullptr;
}

void SetText(platform::Text* text, std::string_view value) {
    if (text && text->GetText() != value) text->SetText(std::string(value));
}

// The size is set again even if the sprite is the same, and with native false the picture keeps
// the size of its layout, as the backgrounds do.
void SetPicture(platform::Image* image, std::shared_ptr<platform::Sprite> sprite, bool native) {
    if (!image) return;
    if (image->GetSprite() != sprite) image->SetSprite(std::move(sprite));
    if (native) image->SetNativeSize();
}

// Reads each button's active state, so it gives the right answer only after FlagCheck has shown
// and hidden the episode buttons.
std::vector<platform::Selectable*> Shown(
    const std::vector<platform::Ref<platform::Selectable>>& buttons) {
    std::vector<platform::Selectable*> out;
    for (const auto& b : buttons) {
        if (b && b->Owner()->ActiveSelf()) out.push_back(b.Get());
    }
    return out;
}

// Keeps null entries in their places, which lets SetupNavigation notice a gap instead of wiring a
// grid whose columns have shifted.
std::vector<platform::Selectable*> All(
    const std::vector<platform::Ref<platform::Selectable>>& buttons) {
    std::vector<platform::Selectable*> out;
    for (const auto& b : buttons)
        out.push_back(b.Get());
    return out;
}

}  // namespace

// --- set-up ---

void GameStartMenu::Bind(platform::Binder& b) {
    b.Ref("return", returnButton);
    b.Refs("episodeSelectButtons", episodeSelectButtons);
    b.OptionalRef("commonEpList", commonEpList);
    b.Refs("commonEpButtons", commonEpButtons);
    b.OptionalRef("characterEpList", characterEpList);
    b.Refs("characterEpButtons", characterEpButtons);
    b.OptionalRef("finaleEpList", finaleEpList);
    b.OptionalRef("finaleEpButton", finaleEpButton);
    b.OptionalRef("extraEpList", extraEpList);
    b.OptionalRef("extraGridLayout", extraGridLayout);
    b.Refs("extraEpButtons", extraEpButtons);
    b.OptionalRef("breadcrumbListText", breadcrumbListText);
    b.OptionalRef("summaryExtraText", summaryExtraText);
    b.Value("unknownImage", unknownImage);
    b.OptionalRef("userNameView", userNameView);
    b.OptionalRef("nameText", nameText);
    b.OptionalRef("smpTapSpace", smpTapSpace);
    b.Method("OnSmpTapUserNameSpace", [this] { OnSmpTapUserNameSpace(); });
}

// The upper bounds are tested in ascending order, so each branch relies on the ones before it
// having taken the smaller kinds. The index is the distance from the first kind of the group:
// CommonExtra3 gives 2. A list that is too short gives null, which the callers have to expect.
platform::Selectable* GameStartMenu::Button(Kind kind) const {
    const int v = V(kind);
    auto at = [](const std::vector<platform::Ref<platform::Selectable>>& list, int i) {
        return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].Get()
                                                              : nullptr;
    };
    if (kind == K::Return) return returnButton.Get();
    if (v <= V(K::UserName)) return at(episodeSelectButtons, v - V(K::Episodes));
    if (v <= V(K::CommonEpChapter5)) return at(commonEpButtons, v - V(K::CommonEpChapter0));
    if (v <= V(K::CharacterEpCh2)) return at(characterEpButtons, v - V(K::CharacterEpCh1));
    if (kind == K::FinaleEpCh) return finaleEpButton.Get();
    if (v <= V(K::CommonExtra12)) return at(extraEpButtons, v - V(K::CommonExtra1));
    return nullptr;
}

GameStartMenuEpisodeContent* GameStartMenu::Content(Kind kind) const {
    platform::Selectable* button = Button(kind);
    return button ? button->Owner()->GetComponent<GameStartMenuEpisodeContent>() : nullptr;
}

void GameStartMenu::Awake() {
    // A wrong count is logged and the screen carries on; Button returns null for the entries that
    // are not there.
    if (episodeSelectButtons.size() != EpisodeButtonCount ||
        commonEpButtons.size() != CommonEntryCount ||
        characterEpButtons.size() != CharacterEntryCount ||
        extraEpButtons.size() != ExtraEntryCount) {
        Util::LogErr(
            "GameStartMenu: the template needs 10 episode buttons, 6 common, 2 character "
            "and 12 extra entries");
    }
    MenuUtil::Show(smpTapSpace, true);
    for (int v = V(K::Return); v <= V(K::CommonExtra12); ++v) {
        platform::Selectable* button = Button(static_cast<K>(v));
        if (!button) continue;
        if (auto* handler = button->Owner()->GetComponent<UiSelectHandler>()) {
            // The number registered here is the arg that the choice, decide and cancel callbacks
            // convert back to a kind.
            handler->SetListener(this, v);
            if (v == V(K::Return)) handler->SetSingleClickMode(true);
        }
    }
    // FlagCheck has to come first: SetupNavigation links just the active episode buttons, and
    // SetupNewMarks looks at the extras that FlagCheck may have opened a moment ago.
    FlagCheck();
    SetupNavigation();
    ScrollExtrasToTop();
    SetupNewMarks();
}

void GameStartMenu::Start() {
    // OnChoice hands this flag to MenuUtil::SelectionSe to pick the sound. It is raised here and
    // wherever a decision, a cancel or a closed dialog moves the selection, but not for the Left
    // and Right moves in Update.
    externalSelection = true;
    MenuUtil::Show(characterEpList, false);
    MenuUtil::Show(finaleEpList, false);
    MenuUtil::Show(userNameView, false);
}

void GameStartMenu::OnDestroy() {
    for (int v = V(K::Return); v <= V(K::CommonExtra12); ++v) {
        platform::Selectable* button = Button(static_cast<K>(v));
        if (!button) continue;
        if (auto* handler = button->Owner()->GetComponent<UiSelectHandler>()) {
            // A handler that has been given another listener in the meantime keeps it.
            if (handler->UiCallback() == this) handler->RemoveListener();
        }
    }
}

int GameStartMenu::OpenExtraEpisodes() {
    if (!Progressed()) return 0;
    auto& episodes = GlobalData::Episode();
    // The rules below index episodes 17 to 22 and the finale at 16 without a bounds check, so a
    // list that is not full length ends the call here with nothing opened.
    if (episodes.size() < static_cast<size_t>(GlobalData::EpisodeNum)) return 0;
    const bool finaleCleared = episodes[kEmberlay].complete;
    auto all = [](std::span<const int> indices) {
        for (int i : indices) {
            if (!MemorabiliaOpen(i)) return false;
        }
        return true;
    };
    auto firstOpen = [] {
        for (int i = 0; i <= 20; ++i) {
            if (!MemorabiliaOpen(i)) return false;
        }
        return true;
    };
    // In order; each rule only while its extra is closed, and each opening saved at once.
    int opened = 0;
    // An extra that is open stays open, even if its condition no longer holds. If memorabilia 25,
    // 30, 34, 37 and 40 are open and the other rules fail, one call opens episode 19, saves once
    // and returns 1; the next call returns 0.
    auto open = [&](int k, bool holds) {
        Progress& p = episodes[static_cast<size_t>(k)];
        if (p.isOpen || !holds) return;
        p.isOpen = true;
        ++opened;
        GlobalData::WriteSaveData();
    };
    open(kExtra1, all(kExtra1Memorabilia));
    open(kExtra1 + 1, firstOpen());
    open(kExtra1 + 2, all(kExtra3Memorabilia));
    // Episodes 20, 21 and 22 each need one memorabilia, 1, 2 and 3 in turn, and the Emberlay
    // finale completed. Episodes 23 to 28 also have entries in the extras grid but get no rule
    // here.
    open(kExtra1 + 3, MemorabiliaOpen(1) && finaleCleared);
    open(kExtra1 + 4, MemorabiliaOpen(2) && finaleCleared);
    open(kExtra1 + 5, MemorabiliaOpen(3) && finaleCleared);
    return opened;
}

// Episode 0 is open even without any saved progress, so a new player has something to start. A
// missing record means closed for the others.
bool GameStartMenu::IsEpisodeOpen(int k) {
    if (k == 0) return true;
    const Progress* p = EpisodeRecord(k);
    return p && p->isOpen;
}

void GameStartMenu::FlagCheck() {
    const int opened = OpenExtraEpisodes();
    if (opened > 0) Trace("extras opened " + std::to_string(opened));
    // The episode buttons: the common route and the extras always; a character by its first
    // episode; a finale by itself.
    for (int v = V(K::Vardek); v <= V(K::Thornwick); ++v) {
        // v + 3 is also the number SetupCharacterEpChapters computes for its first entry, so the
        // two formulas must change together. Hidden buttons also drop out of the navigation built
        // next.
        if (platform::Selectable* b = Button(static_cast<K>(v)))
            b->Owner()->SetActive(IsEpisodeOpen(v + 3));
    }
    if (platform::Selectable* b = Button(K::Tidereach)) b->Owner()->SetActive(IsEpisodeOpen(15));
    if (platform::Selectable* b = Button(K::Emberlay)) b->Owner()->SetActive(IsEpisodeOpen(16));
    if (platform::Selectable* b = Button(K::Episodes)) b->Owner()->SetActive(true);
    if (platform::Selectable* b = Button(K::Extra)) b->Owner()->SetActive(true);
}

void GameStartMenu::SetupNavigation() {
    const std::vector<platform::Selectable*> episodes = Shown(episodeSelectButtons);
    NavigationUtil::SetupVertical(episodes);
    // Both grids are wired with their closed entries included, since a locked entry can still be
    // selected; for an extra, OnChoice then shows the text for an unopened one.
    std::vector<platform::Selectable*> common = All(commonEpButtons);
    std::vector<platform::Selectable*> extras = All(extraEpButtons);
    // The grids are three entries wide, which Update depends on when it lists the entries that
    // Left leaves. A grid with a null button is not wired at all.
    if (std::find(common.begin(), common.end(), nullptr) == common.end())
        NavigationUtil::Setup(common, 3);
    if (std::find(extras.begin(), extras.end(), nullptr) == extras.end())
        NavigationUtil::Setup(extras, 3);
    if (!episodes.empty() && returnButton) {
        // Done after SetupVertical so that this up link is the last one written. The copy is
        // changed and set back whole, which keeps the links SetupVertical made.
        platform::Navigation n = episodes.front()->GetNavigation();
        n.selectOnUp = returnButton.Get();
        episodes.front()->SetNavigation(n);
    }
}

void GameStartMenu::SetupNewMarks() {
    for (int k = 0; k < GlobalData::EpisodeNum; ++k) {
        const Progress* p = EpisodeRecord(k);
        // Open and not yet read; an open episode without a record counts as new. Marks are only
        // switched on here, so where ButtonOf gives several episodes the same button, one unread
        // episode is enough to mark it.
        if (!(IsEpisodeOpen(k) && !(p && p->readed))) continue;
        platform::Selectable* button = Button(Ext::ButtonOf(k));
        // The button's third child is its NEW mark.
        if (button && button->Owner()->ChildCount() > 2)
            button->Owner()->GetChild(2)->SetActive(true);
    }
}

void GameStartMenu::ScrollExtrasToTop() {
    if (platform::ScrollRect* scroll = extraEpList.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// --- selection ---

void GameStartMenu::SelectButton(Kind kind) {
    const int v = V(kind);
    if (v < V(K::Return) || v > V(K::CommonExtra12)) throw std::out_of_range("kind");
    // Return passes the range check but is not selected from here, so the call has no effect for
    // it.
    if (kind == K::Return) return;
    // The selection happens after a frame's wait. Fields the caller sets after this call, or just
    // before it, are therefore in place when OnChoice runs for the new button.
    StartRoutine(WaitSelectButton(platform::Ref<platform::Selectable>(Button(kind))));
}

platform::Routine GameStartMenu::WaitSelect() {
    MyInput::Menu().SetEnabled(false);
    co_await platform::Frames{5};
    MyInput::Menu().SetEnabled(true);
}

// Holds a reference and not a plain pointer because the button can be destroyed during the wait;
// it is looked up again before Select.
platform::Routine GameStartMenu::WaitSelectButton(platform::Ref<platform::Selectable> button) {
    MyInput::Menu().SetEnabled(false);
    co_await platform::NextFrame{};
    MyInput::Menu().SetEnabled(true);
    if (platform::Selectable* b = button.Get()) b->Select();
}

void GameStartMenu::Update() {
    // A selection the navigation made in this frame answered this frame's press already: Left
    // from CommonExtra5 lands on CommonExtra4 and must not go on to the episode button.
    if (choiceFrame == platform::Time::FrameCount()) return;
    // UserName is inside this range, but EnterPanel ignores it because its view has no entries to
    // move to.
    const bool episodeButton = contentsSelected >= K::Episodes && contentsSelected <= K::UserName;
    if (episodeButton && MyInput::Menu().Right().Push()) EnterPanel(contentsSelected);
    // These are the entries at the left edge: the first of each row of three in the grids, both
    // character entries and the single finale entry. Left on any other entry is ordinary
    // navigation inside the grid. A change of the grid width must be repeated in these cases.
    switch (contentsSelected) {
        case K::CommonEpChapter0:
        case K::CommonEpChapter3:
        case K::CharacterEpCh1:
        case K::CharacterEpCh2:
        case K::FinaleEpCh:
        case K::CommonExtra1:
        case K::CommonExtra4:
        case K::CommonExtra7:
        case K::CommonExtra10:
            if (MyInput::Menu().Left().Push()) {
                StartRoutine(WaitSelect());
                // Goes back to the button whose panel is showing. The finale entry serves two
                // buttons, so its own kind could not tell Tidereach from Emberlay.
                SelectButton(episodeSelected);
            }
            break;
        default:
            break;
    }
}

// Moves into the panel without deciding anything: OnChoice has already filled it and set
// episodeSelected when the button was chosen.
void GameStartMenu::EnterPanel(Kind kind) {
    switch (kind) {
        case K::Episodes:
            StartRoutine(WaitSelect());
            SelectButton(K::CommonEpChapter0);
            break;
        case K::Vardek:
        case K::Renno:
        case K::Brisault:
        case K::Pellam:
        case K::Thornwick:
            StartRoutine(WaitSelect());
            SelectButton(K::CharacterEpCh1);
            break;
        case K::Tidereach:
        case K::Emberlay:
            StartRoutine(WaitSelect());
            StartRoutine(WaitSelectButton(finaleEpButton));
            break;
        case K::Extra:
            StartRoutine(WaitSelect());
            SelectButton(K::CommonExtra1);
            break;
        default:
            break;
    }
}

MenuSe GameStartMenu::OnChoice(int32_t arg) {
    if (arg < V(K::Return) || arg > V(K::CommonExtra12)) throw std::out_of_range("arg");
    const auto kind = static_cast<K>(arg);
    // A new selection ends the pending decision, and OnCancel on the episode buttons works again.
    decide = false;
    contentsSelected = kind;
    // Update compares this with the current frame and skips its Left and Right handling when they
    // match.
    choiceFrame = platform::Time::FrameCount();
    Trace("choice " + std::to_string(arg));
    if (kind == K::Return) {
        // The panel and the heading stay as they were, and so does episodeSelected; just the
        // entries are dimmed and the summary emptied.
        InitAlpha();
        SetSummary("");
        prevContentsSelected = K::Return;
        return MenuSe::None;
    }
    if (arg <= V(K::UserName)) {
        SetHeading(kind);
        Highlight(episodeSelectButtons, V(K::Episodes), arg);
        SetSummary("");
        if (kind == K::Episodes) {
            // The five chapters are episodes 0 to 4. The grid has six entries, so the last one
            // would be episode 5, which is past the end and gets hidden.
            SetupCommonEpChapters(0, 4);
            episodeSelected = kind;
        } else if (Ext::IsCharacter(kind)) {
            SetupCharacterEpChapters(kind);
            episodeSelected = kind;
        } else if (Ext::IsFinale(kind)) {
            SetupFinaleEpChapter(kind);
            episodeSelected = kind;
        } else if (kind == K::Extra) {
            // Twelve entries from episode 17 end exactly at 28, so none of them is hidden.
            SetupExtraEpChapters(kExtra1, 28);
            episodeSelected = kind;
            ScrollExtrasToTop();
        } else {
            // episodeSelected is not changed for the user name on a mere choice; OpenUserName sets
            // it once the name entry is asked for.
            StartRoutine(SetupUserNameEpChapters());
        }
    } else if (arg <= V(K::CommonEpChapter5)) {
        Highlight(commonEpButtons, V(K::CommonEpChapter0), arg);
    } else if (arg <= V(K::CharacterEpCh2)) {
        Highlight(characterEpButtons, V(K::CharacterEpCh1), arg);
    } else if (kind == K::FinaleEpCh) {
        MenuUtil::SetAlpha(finaleEpButton.Get(), 1.0f);
    } else {
        // Must agree with the grid filled from episode 17: CommonExtra1 is episode 17 and
        // CommonExtra12 is episode 28.
        const int k = arg - 3;
        SetSummary(IsEpisodeOpen(k) ? Ext::GetIsOpenText(kind) : Ext::GetUnOpenText(kind));
        Highlight(extraEpButtons, V(K::CommonExtra1), arg);
        // CommonExtra10 to CommonExtra12 form the last row and are the highest kinds, so one
        // comparison is enough. Going from CommonExtra10 up to CommonExtra7 leaves the list where
        // it is; going on to CommonExtra4 scrolls again.
        const bool fromLastRow = prevContentsSelected >= K::CommonExtra10;
        if (!fromLastRow && extraEpList) {
            const platform::Vector2 spacing =
                extraGridLayout ? extraGridLayout->Spacing() : platform::Vector2{};
            ScrollUtil::ScrollToSelectedButtonVertical(extraEpList.Get(), Button(kind), spacing);
        }
    }
    // Written last because the scroll test above needs the selection before this one.
    prevContentsSelected = kind;
    return MenuUtil::SelectionSe(externalSelection);
}

void GameStartMenu::SetHeading(Kind kind) {
    if (breadcrumbListText) SetText(breadcrumbListText.Get(), Ext::GetText(kind));
}

void GameStartMenu::SetSummary(std::string_view text) {
    SetText(summaryExtraText.Get(), text);
}

// --- panels ---

std::shared_ptr<platform::Sprite> GameStartMenu::Picture(const std::string& name) {
    if (name.empty()) return nullptr;
    // The name is the key and the result is kept even if it is null, so a picture that did not
    // load is not tried again each time its panel is filled.
    if (auto it = pictures.find(name); it != pictures.end()) return it->second;
    auto sprite = platform::Resources::LoadSprite(std::string(PictureFolder) + "/" + name + ".png");
    pictures.emplace(name, sprite);
    return sprite;
}

// Panels are compared by pointer and the others are hidden, the user name view among them. A null
// panel therefore hides them all, which is what happens when the extras list is not bound.
void GameStartMenu::ShowOnly(platform::SceneObject* panel) {
    platform::SceneObject* extras = extraEpList ? extraEpList->Owner() : nullptr;
    for (platform::SceneObject* p :
         {commonEpList, characterEpList, finaleEpList, extras, userNameView}) {
        if (p) p->SetActive(p == panel);
    }
}

// Applies the same test as SetupNewMarks but also switches the mark off, because a panel entry is
// reused for different episodes and could still carry the mark of the previous one.
void GameStartMenu::SetNew(GameStartMenuEpisodeContent* content, int k) const {
    if (!content || !content->newIcon) return;
    const Progress* p = EpisodeRecord(k);
    content->newIcon->SetActive(IsEpisodeOpen(k) && !(p && p->readed));
}

void GameStartMenu::FillGridEntry(const platform::Ref<platform::Selectable>& entry, int k,
                                  int end) {
    platform::Selectable* button = entry.Get();
    if (!button) return;
    // An entry past the end is hidden and otherwise left alone, so its old content is still there
    // and must be filled again before it is shown.
    button->Owner()->SetActive(k <= end);
    if (k > end) return;
    auto* content = button->Owner()->GetComponent<GameStartMenuEpisodeContent>();
    if (content) {
        const EpisodesDatabase* record = Catalogue(k);
        // A closed episode keeps its place in the grid with the unknown picture and text, so its
        // real title and thumbnail do not show.
        if (IsEpisodeOpen(k)) {
            SetPicture(content->thumbnail.Get(), record ? Picture(record->episodeImage) : nullptr,
                       true);
            SetText(content->episodeName.Get(), record ? record->episodeTitle : "");
        } else {
            SetPicture(content->thumbnail.Get(), unknownImage, true);
            SetText(content->episodeName.Get(), unknownText);
        }
        SetNew(content, k);
    }
    // Filling dims the entry; OnChoice brightens it once it is selected.
    MenuUtil::SetAlpha(button, defaultAlpha);
}

void GameStartMenu::SetupCommonEpChapters(int target, int end) {
    ShowOnly(commonEpList);
    for (size_t i = 0; i < commonEpButtons.size(); ++i)
        FillGridEntry(commonEpButtons[i], target + static_cast<int>(i), end);
}

void GameStartMenu::SetupExtraEpChapters(int target, int end) {
    ShowOnly(extraEpList ? extraEpList->Owner() : nullptr);
    for (size_t i = 0; i < extraEpButtons.size(); ++i)
        FillGridEntry(extraEpButtons[i], target + static_cast<int>(i), end);
}

void GameStartMenu::SetupCharacterEpChapters(Kind kind) {
    if (!Ext::IsCharacter(kind)) throw std::out_of_range("kind");
    ShowOnly(characterEpList);
    for (size_t i = 0; i < characterEpButtons.size(); ++i) {
        platform::Selectable* button = characterEpButtons[i].Get();
        if (!button) continue;
        // The first chapters of the five characters are numbered in a row and their second
        // chapters follow, hence the step of 5. A kind with value 2 gives episodes 5 and 10, and
        // one with value 6 gives 9 and 14.
        const int k = V(kind) + 3 + 5 * static_cast<int>(i);
        auto* content = button->Owner()->GetComponent<GameStartMenuEpisodeContent>();
        if (content) {
            const bool open = IsEpisodeOpen(k);
            // Exactly one of the two views shows. The texts and pictures are written just for an
            // open chapter, so a closed one may still hold those of the character shown before.
            MenuUtil::Show(content->defaultObj, open);
            MenuUtil::Show(content->unopenObj, !open);
            if (open) {
                const EpisodesDatabase* record = Catalogue(k);
                const Progress* p = EpisodeRecord(k);
                if (record) {
                    const bool cleared = p && p->complete;
                    SetPicture(content->bgImage.Get(),
                               Picture(cleared ? record->clearedBgImage : record->bgImage), false);
                    SetText(content->characterName.Get(), record->characterName);
                    SetPicture(content->thumbnail.Get(), Picture(record->episodeImage), true);
                    SetText(content->episodeName.Get(), record->episodeTitle);
                    SetText(content->summaryText.Get(), record->summaryText);
                }
            }
            SetNew(content, k);
        }
        MenuUtil::SetAlpha(button, defaultAlpha);
    }
}

void GameStartMenu::SetupFinaleEpChapter(Kind kind) {
    if (!Ext::IsFinale(kind)) throw std::out_of_range("kind");
    ShowOnly(finaleEpList);
    platform::Selectable* button = finaleEpButton.Get();
    if (!button) return;
    // Both finales share one button, and OnChoice refills it each time one of them is chosen. The
    // numbers are the ones FlagCheck uses to show the two episode buttons.
    const int k = kind == K::Tidereach ? 15 : 16;
    auto* content = button->Owner()->GetComponent<GameStartMenuEpisodeContent>();
    if (content && IsEpisodeOpen(k)) {
        const EpisodesDatabase* record = Catalogue(k);
        const Progress* p = EpisodeRecord(k);
        if (record) {
            const bool cleared = p && p->complete;
            SetPicture(content->bgImage.Get(),
                       Picture(cleared ? record->clearedBgImage : record->bgImage), false);
            SetPicture(content->thumbnail.Get(), Picture(record->episodeImage), true);
            SetText(content->episodeName.Get(), record->episodeTitle);
        }
    }
    SetNew(content, k);
    MenuUtil::SetAlpha(button, defaultAlpha);
}

// target is the kind of the first button in the list, so kind - target is the index to light:
// CommonEpChapter2 lights index 2. The rest are dimmed in the same pass, which leaves one lit
// button at most.
void GameStartMenu::Highlight(const std::vector<platform::Ref<platform::Selectable>>& buttons,
                              int target, int kind) {
    for (size_t i = 0; i < buttons.size(); ++i)
        MenuUtil::SetAlpha(buttons[i].Get(),
                           static_cast<int>(i) == kind - target ? 1.0f : defaultAlpha);
}

// The episode buttons are left out, so the one chosen last stays bright while Return is selected
// and shows which panel is open.
void GameStartMenu::InitAlpha() {
    for (const auto* list : {&commonEpButtons, &characterEpButtons, &extraEpButtons}) {
        for (const auto& b : *list)
            MenuUtil::SetAlpha(b.Get(), defaultAlpha);
    }
    MenuUtil::SetAlpha(finaleEpButton.Get(), defaultAlpha);
}

platform::Routine GameStartMenu::SetupUserNameEpChapters() {
    co_await platform::NextFrame{};
    for (platform::SceneObject* p : {characterEpList, finaleEpList, commonEpList})
        MenuUtil::Show(p, false);
    if (extraEpList) extraEpList->Owner()->SetActive(false);
    // Read on each visit and after the wait, so a name changed in the meantime shows. Without
    // saved progress the view keeps the text it had.
    if (Progressed()) SetText(nameText.Get(), GlobalData::PlayerName());
    MenuUtil::Show(userNameView, true);
}

// --- decide ---

bool GameStartMenu::DialogOpen() const {
    // Looks just below this object, so a dialog placed under another parent would not hold back
    // decide and cancel.
    return Owner()->GetComponentInChildren<SmpDialogController>() != nullptr;
}

MenuSe GameStartMenu::OnDecide(int32_t arg) {
    if (arg < V(K::Return) || arg > V(K::CommonExtra12)) throw std::out_of_range("arg");
    // A dialog without buttons (checking, loading) leaves the entry selected under it: its Ok
    // must not decide the entry again and open a second dialog over the first.
    if (DialogOpen()) return MenuSe::None;
    // Kept for the whole decision: Decide runs again with this kind when a dialog is answered or
    // closed, without a new call from the button.
    selectKind = static_cast<K>(arg);
    skipOffline = false;
    // Gives this decision its own loading pass. These resets belong here and not in Decide, which
    // is also the repeat path; there they would forget the answers already given and could load
    // again without end.
    loadCheck.NewDecision();
    missingLabel = false;
    Trace("decide " + std::to_string(arg));
    Decide(selectKind);
    // The sound is picked after Decide because a label that cannot be found is noticed deep inside
    // it, and because Decide may have changed episodeSelected, which GetMenuSe reads.
    return missingLabel ? MenuSe::NG : GetMenuSe(selectKind);
}

MenuSe GameStartMenu::GetMenuSe(Kind kind) const {
    const int v = V(kind);
    if (kind == K::Return) return MenuSe::Cancel;
    if (v >= V(K::Episodes) && v <= V(K::Extra)) return MenuSe::Input;
    if (kind == K::UserName || kind == K::CommonEpChapter0 || kind == K::CommonEpChapter5)
        return MenuSe::Decide;
    if (v > V(K::CommonExtra12)) throw std::out_of_range("kind");
    // The character and finale entries are shared, so the episode follows from the entry and the
    // episode button together. Decide makes the same lookup, which keeps the sound in step with
    // what happens.
    const std::optional<int> episode = Ext::EpisodeOf(kind, episodeSelected);
    if (!episode) return MenuSe::Decide;
    return IsEpisodeOpen(*episode) ? MenuSe::Decide : MenuSe::NG;
}

void GameStartMenu::Decide(Kind kind) {
    // Makes OnCancel ignore the episode buttons until a new selection or ReselectDecided lowers
    // it, so the screen is not left while a decision is under way.
    decide = true;
    const int v = V(kind);
    switch (kind) {
        case K::Return:
            MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
            return;
        case K::Episodes:
        case K::Vardek:
        case K::Renno:
        case K::Brisault:
        case K::Pellam:
        case K::Thornwick:
        case K::Extra:
            // Set before the selection moves, since Left and cancel inside the panel return to
            // this button.
            episodeSelected = kind;
            externalSelection = true;
            SelectButton(kind == K::Episodes ? K::CommonEpChapter0
                         : kind == K::Extra  ? K::CommonExtra1
                                             : K::CharacterEpCh1);
            return;
        case K::Tidereach:
        case K::Emberlay:
            episodeSelected = kind;
            externalSelection = true;
            StartRoutine(WaitSelectButton(finaleEpButton));
            return;
        case K::UserName:
            OpenUserName();
            return;
        case K::CommonEpChapter0: {
            // A new game, whatever the Prologue's record says.
            const IEntryPoint* entry = Global::instance ? Global::StartUp() : nullptr;
            // Falls back to label 1 when there is no entry point.
            const int32_t labelID = entry ? entry->StartSceneID() : 1;
            // Label ids count from 1, so the list's size is itself a valid id: with ten labels, 1
            // to 10 pass while 0 and 11 do not.
            const bool known =
                labelID >= 1 && static_cast<size_t>(labelID) <= AssetLoader::labelIDs.size();
            const std::string* label = known ? AssetLoader::GetLabelName(labelID) : nullptr;
            if (!label) {
                Util::LogErr("GameStartMenu: the new game's label " + std::to_string(labelID) +
                             " is not in the label list");
                Trace("nolabel " + std::to_string(labelID));
                missingLabel = true;
                return;
            }
            StartEpisode(labelID, *label);
            return;
        }
        // The grid hides this entry, since the common chapters end at episode 4.
        case K::CommonEpChapter5:
            return;
        default:
            break;
    }
    if (v > V(K::CommonExtra12)) throw std::out_of_range("kind");
    // A locked episode starts nothing and is merely traced; GetMenuSe answers it with the NG
    // sound.
    const std::optional<int> episode = Ext::EpisodeOf(kind, episodeSelected);
    if (episode && IsEpisodeOpen(*episode))
        StartEpisodeOf(*episode);
    else if (episode)
        Trace("locked " + std::to_string(*episode));
}

void GameStartMenu::StartEpisodeOf(int k) {
    const std::string label = Ext::StartLabel(k);
    // An empty label is not looked up. Id 0 means not found, which fits with ids that start at 1.
    const int32_t labelID = label.empty() ? 0 : AssetLoader::GetLabelID(label);
    if (labelID == 0) {
        // Nothing has changed yet: the screen stays on the entry.
        Util::LogErr("GameStartMenu: the start label " + label + " is not in the label list");
        Trace("nolabel " + label);
        missingLabel = true;
        return;
    }
    StartEpisode(labelID, label);
}

void GameStartMenu::StartEpisode(int32_t labelID, const std::string& label) {
    const bool ch2OrLater = AssetLoader::IsCh2OrLater(labelID);
    // Both checks come before anything on the screen changes. When one of them says no, this start
    // is given up and nothing is stored for it but selectKind; a later Decide begins again from
    // the top and passes here once more.
    if (!CheckAssets(ch2OrLater)) {
        Trace("check " + label);
        return;
    }
    if (!CheckLoadAssets(ch2OrLater)) return;
    Trace("start " + label);
    // From here on just labelID and global objects are used, none of this screen's members,
    // because the screen is among the menus being dismissed. The skip modes are restored before
    // the scenario starts so that they apply from its first line.
    MenuManager::DismissAllMenu();
    // The story's reading modes, held off while the title played, are the player's again.
    if (TextWindow2* window = Global::TextWindow()) window->disableSkips = false;
    if (IMenuManagerListener* story = MenuManager::Listener()) story->StartScenario(labelID);
}

bool GameStartMenu::CheckLoadAssets(bool ch2OrLater) {
    // True when the start can go on. Otherwise the pass runs under the LoadingAB tag, and
    // OnGMCloseSelectDialog receives that tag when the dialog closes and decides what follows.
    if (loadCheck.Check(*this, static_cast<int32_t>(Dialog::LoadingAB), ch2OrLater, false))
        return true;
    // The one pass this decision had left archives closed: the error dialog is up.
    Trace(loadCheck.Failed() ? std::string("loadfailed")
                             : std::string("loading ") + (ch2OrLater ? "True" : "False"));
    return false;
}

// Enters below OnDecide on purpose: skipOffline and the state of loadCheck survive, so a check
// that has been answered is not asked again.
void GameStartMenu::OnGameMenuDecide() {
    Decide(selectKind);
}

void GameStartMenu::OnGMDownloadCancel() {
    // The player stays on the entry.
    ReselectDecided();
}

void GameStartMenu::OnGMOpenSelectDialog(int32_t tag, SmpDialogController* dialog) {
    loadCheck.OnOpen(*this, tag, dialog);
}

void GameStartMenu::OnGMCloseSelectDialog(int32_t tag, SmpDialogController*) {
    switch (loadCheck.OnClose(tag)) {
        case AssetLoadCheck::Closed::Repeat:
            // Cleared before the decision is repeated, since that run can put up a dialog of its
            // own.
            nowDialog = nullptr;
            Decide(selectKind);
            break;
        case AssetLoadCheck::Closed::ErrorClosed:
            // After the error dialog the decision is not repeated. The player has to decide the
            // entry again, which goes through OnDecide and allows a new pass.
            ReselectDecided();
            break;
        case AssetLoadCheck::Closed::Other:
            break;
    }
}

void GameStartMenu::ReselectDecided() {
    // Lowered here and not left to OnChoice, which could run a frame later at the earliest.
    decide = false;
    externalSelection = true;
    SelectButton(selectKind);
}

// --- cancel ---

MenuSe GameStartMenu::OnCancel(int32_t arg) {
    if (arg < V(K::Return) || arg > V(K::CommonExtra12)) throw std::out_of_range("arg");
    if (DialogOpen()) return MenuSe::None;
    // Return and the episode buttons leave for the top menu; an entry in a panel goes back one
    // level to its episode button.
    if (arg <= V(K::UserName)) {
        if (decide) return MenuSe::None;
        MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
        return MenuSe::Cancel;
    }
    externalSelection = true;
    SelectButton(episodeSelected);
    return MenuSe::Input;
}

// --- the user name ---

void GameStartMenu::OnSmpTapUserNameSpace() {
    // A tap does not come through OnDecide, whose return value carries the sound, so it is played
    // here.
    MenuManager::PlayMenuSe(MenuSe::Decide);
    OpenUserName();
}

void GameStartMenu::OpenUserName() {
    episodeSelected = K::UserName;
    platform::SceneManager& scenes = Owner()->GetWorld().Scenes();
    // An unknown scene ends the call before the menus are touched, and the player stays on this
    // screen.
    if (!scenes.IsRegistered(IInputNameMenu::SceneName)) {
        Util::LogErr(std::string("GameStartMenu: no scene ") + IInputNameMenu::SceneName);
        return;
    }
    Trace("username");
    scenes.LoadAdditiveAsync(IInputNameMenu::SceneName);
    StartRoutine(SetGlobal());
}

platform::Routine GameStartMenu::SetGlobal() {
    // The scene loads in the background: wait until its screen has registered itself.
    co_await platform::NextFrame{};
    co_await platform::Until{[] { return Global::instance && Global::InputNameMenu(); }};
    // Set before the menus go, while this screen is still there to say where the name entry was
    // opened from. Dismissing them only now also keeps the menu up until the name entry exists.
    Global::InputNameMenu()->SetFromGameStartMenu(true);
    MenuManager::DismissAllMenu();
    // Closing the menus may hand the keys to the story; the name entry takes the menu's. While
    // its opening fade still holds every key, the fade hands them over when it ends.
    if (MyInput::CurrentContext() != MyInput::Context::AllDisabled)
        MyInput::ChangeContext(MyInput::Context::Menu);
}

void GameStartMenu::Trace(const std::string& line) const {
    if (StoryTrace::Enabled()) StoryTrace::Write("episodes " + line);
}

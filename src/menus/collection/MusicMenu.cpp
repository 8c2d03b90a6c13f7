/*
 * Runs the music room: a list of tracks, a detail area for the selected one, and playback through
 * the story's sound channel 0. Awake reads whether the room is unlocked and builds the rows; Start
 * mutes the theme and picks the first selection. OnChoice records the selected track and OnDecide
 * passes a start or stop to ActMusic, which updates sound, icons and thumbnail together.
 * selectMusicID and isPlayID are separate, so one track can play while another is viewed. Leave
 * restores the theme and may award a memorabilia entry.
 */
#include "menus/collection/MusicMenu.h"

#include <algorithm>
#include <optional>

#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/MenuUtil.h"
#include "menus/collection/MusicMenuButton.h"
#include "menus/host/MenuManager.h"
#include "menus/host/MenuReturn.h"
#include "motion/FlickerRotation.h"
#include "motion/ScrollTextMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Utf16.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Sound2.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("music " + line);
}

// Gives null when there is no Global. Callers test the result, so the screen still updates its
// icons and state without sound.
Sound2* StorySound() {
    return Global::instance ? Global::Sound() : nullptr;
}

}  // namespace

void MusicMenu::Bind(platform::Binder& b) {
    b.Ref("scroll", scroll);
    b.Ref("returnButton", returnButton);
    b.Value("buttonPrefab", buttonPrefab);
    b.Ref("contentParent", contentParent);
    b.Ref("musicThumbnail", musicThumbnail);
    b.Ref("musicNumber", musicNumber);
    b.Ref("musicTitle", musicTitle);
    b.Ref("playButton", playButton);
    b.Value("playImage", playImage);
    b.Value("stopImage", stopImage);
    b.Value("unOpenText", unOpenText);
    b.Ref("unOpenImage", unOpenImage);
    b.Ref("thumbnail", thumbnail);
    b.Ref("attention", attention);
    b.Ref("attentionButton", attentionButton);
}

// Length is counted in UTF-16 units. A title exactly at the limit stays whole; one unit more and
// it is cut to the limit, with the three dots added beyond it.
std::string MusicMenu::ListTitle(std::string_view title) {
    if (platform::Utf16::Length(title) <= buttonTextLimit) return std::string(title);
    return std::string(platform::Utf16::Prefix(title, buttonTextLimit)) + "...";
}

// Out-of-range numbers, negative ones included, count as closed, so callers may pass an id without
// checking it first.
bool MusicMenu::TrackOpen(int32_t i) const {
    return GlobalData::instance && i >= 0 && i < static_cast<int32_t>(GlobalData::Music().size()) &&
           GlobalData::Music()[static_cast<size_t>(i)].isOpen;
}

void MusicMenu::Awake() {
    UiSelectHandler::Listen(returnButton.Get(), this, returnButtonID, true);
    UiSelectHandler::Listen(playButton.Get(), this, playButtonID, true);
    UiSelectHandler::Listen(attentionButton.Get(), this, attentionButtonID);
    // This is read before CreateEntries, which uses it to decide which titles to reveal.
    roomOpen = GlobalData::instance && GlobalData::UnlockMusic().isOpen;
    MenuUtil::Show(thumbnail.Get(), roomOpen);
    MenuUtil::Show(unOpenImage.Get(), !roomOpen);
    MenuUtil::Show(attention.Get(), !roomOpen);
    CreateEntries();
    if (!musicButtons.empty()) {
        NavigationUtil::Setup(musicButtons, 1);
        if (platform::Selectable* first = musicButtons[0]) {
            platform::Navigation nav = first->GetNavigation();
            // The list is a single column, so just its first row leads up to the return button,
            // and that button leads back down or right to the same row.
            nav.selectOnUp = returnButton.Get();
            first->SetNavigation(nav);
            if (returnButton) {
                platform::Navigation back = returnButton->GetNavigation();
                back.mode = platform::Navigation::Mode::Explicit;
                back.selectOnDown = first;
                back.selectOnRight = first;
                returnButton->SetNavigation(back);
            }
        }
    }
}

void MusicMenu::CreateEntries() {
    if (!GlobalData::instance || !ContentsDatabase::instance || !buttonPrefab || !contentParent)
        return;
    const std::vector<MusicDatabase>& catalogue = ContentsDatabase::MusicDatas();
    const size_t count = std::min(catalogue.size(), GlobalData::Music().size());
    musicButtons.reserve(count);
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        platform::SceneObject* entry = buttonPrefab.Instantiate(contentParent.Get());
        if (!entry) break;
        auto* button = entry->GetComponent<platform::Selectable>();
        auto* row = entry->GetComponent<MusicMenuButton>();
        // Both lists grow together, nulls included, so a track number finds its button and its row
        // at the same position.
        musicButtons.push_back(button);
        rows.push_back(row);
        UiSelectHandler::Listen(button, this, static_cast<int32_t>(i));
        MenuUtil::SetAlpha(button, defaultAlpha);
        if (!row) continue;
        if (row->numberText) row->numberText->SetText(MenuUtil::Number(static_cast<int>(i)));
        // A title needs both the room and the track to be open; in a locked room even an open
        // track shows the closed text and no play icon.
        if (roomOpen && TrackOpen(static_cast<int32_t>(i))) {
            if (row->titleText) row->titleText->SetText(ListTitle(catalogue[i].title));
        } else {
            if (row->titleText) row->titleText->SetText(unOpenText);
            if (row->playIcon) row->playIcon->Owner()->SetActive(false);
        }
        row->SelectButtonPlayIconChange(false);
    }
}

void MusicMenu::Start() {
    externalSelection = true;
    // The title theme goes quiet while the room is open.
    if (Sound2* sound = StorySound()) sound->MusicVolume(0);
    Trace(roomOpen ? "open" : "open locked");
    // In a locked room the selection starts on the attention button, whose OnChoice fills the
    // detail area with the closed text.
    if (roomOpen) {
        if (!musicButtons.empty() && musicButtons[0]) musicButtons[0]->Select();
    } else if (attentionButton) {
        attentionButton->Select();
    }
}

void MusicMenu::InitAlpha() {
    for (platform::Selectable* button : musicButtons)
        MenuUtil::SetAlpha(button, defaultAlpha);
}

void MusicMenu::SetPlayButtonImage(bool stop) {
    if (!playButton) return;
    if (auto* image = playButton->Owner()->GetComponent<platform::Image>())
        image->SetSprite(stop ? stopImage : playImage);
}

// Stopping also sets the angle back to zero, so the thumbnail does not stay tilted where the
// motion left it.
void MusicMenu::SetThumbnailTurning(bool turning) {
    FlickerRotation* turn = musicThumbnail.Get();
    if (!turn) return;
    turn->act = turning;
    if (!turning) turn->Owner()->SetLocalEulerAngles({0, 0, 0});
}

void MusicMenu::SetTitleLine(const std::string& text) {
    ScrollTextMotion* line = musicTitle.Get();
    if (!line) return;
    line->showWordCount = detailTextLimit;
    // The motion of the previous title is stopped before the new text is handed over.
    line->StopScrollTextMotion();
    line->SetScrollTextMotion(text);
}

MenuSe MusicMenu::OnChoice(int32_t arg) {
    if (arg == returnButtonID) {
        InitAlpha();
        return MenuSe::None;
    }
    if (arg == attentionButtonID) {
        if (musicNumber) musicNumber->SetText("???");
        if (musicTitle) {
            musicTitle->StopScrollTextMotion();
            if (auto* text = musicTitle->Owner()->GetComponent<platform::Text>())
                text->SetText(unOpenText);
        }
        return MenuSe::Confirm;
    }
    if (arg >= 0 && arg < static_cast<int32_t>(musicButtons.size())) {
        // This stays set when the selection moves off the rows, which lets the play button act on
        // the last track chosen.
        selectMusicID = arg;
        for (size_t i = 0; i < musicButtons.size(); ++i)
            MenuUtil::SetAlpha(musicButtons[i],
                               static_cast<int32_t>(i) == arg ? 1.0f : defaultAlpha);
        // In a locked room the number, title and play button are left alone, so moving over rows
        // does not replace the closed text.
        if (roomOpen) {
            const bool open = TrackOpen(arg);
            if (musicNumber) musicNumber->SetText(MenuUtil::Number(arg));
            SetTitleLine(open ? ContentsDatabase::MusicDatas()[static_cast<size_t>(arg)].title
                              : unOpenText);
            MenuUtil::Show(playButton ? playButton->Owner() : nullptr, open);
        }
        // If track 3 plays and 5 is selected, the play picture shows, the thumbnail stands still
        // and isPlayChangeIcon is true, so the play button would start 5. Going back to 3 reverses
        // all of these, and the button would stop it.
        const bool playing = arg == isPlayID;
        SetPlayButtonImage(playing);
        SetThumbnailTurning(playing);
        isPlayChangeIcon = !playing;
        ScrollUtil::ScrollToSelectedButtonVertical(scroll.Get(),
                                                   musicButtons[static_cast<size_t>(arg)]);
    }
    return MenuUtil::SelectionSe(externalSelection);
}

MenuSe MusicMenu::OnDecide(int32_t arg) {
    switch (arg) {
        case returnButtonID:
            return Leave(true, MenuSe::None);
        case playButtonID:
            // isPlayChangeIcon tells whether the button starts (true) or stops (false) the
            // selected track; a closed track is ignored without a sound.
            if (TrackOpen(selectMusicID)) ActMusic(selectMusicID, isPlayChangeIcon);
            return MenuSe::None;
        case attentionButtonID:
            return Leave(false, MenuSe::Cancel);
        default:
            break;
    }
    if (arg < 0 || arg >= static_cast<int32_t>(musicButtons.size())) return MenuSe::None;
    // Only the track's own flag counts here, not the room's.
    if (!TrackOpen(arg)) return MenuSe::NG;
    // Deciding on a row toggles it: the playing track stops, another one starts in its place.
    ActMusic(arg, arg != isPlayID);
    return MenuSe::None;
}

MenuSe MusicMenu::OnCancel(int32_t) {
    return Leave(true, MenuSe::Cancel);
}

// The target is looked up first, so without one the current track keeps playing and nothing is
// awarded. Otherwise the theme replaces the track, the award is made if due, and the menu is shown
// last.
MenuSe MusicMenu::Leave(bool withCheck, MenuSe answer) {
    const std::optional<MenuReturn::Target> target =
        MenuReturn::Find(MenuReturn::SubMenu::Music, MenuManager::parentMenu, "MusicMenu");
    if (!target) return MenuSe::None;
    if (Sound2* sound = StorySound()) sound->PlayMusic(0, AssetLoader::LoadMusic(ThemeMusic));
    Trace("theme " + std::string(ThemeMusic));
    // The award requires that a track was started or stopped during the visit; leaving by the
    // attention button passes false and skips it.
    if (withCheck && playMusic) FlagCheck();
    Trace("return top");
    MenuManager::ShowTopMenu(target->topButton);
    return answer;
}

// Does not test whether the track is open; OnDecide does so before both of its calls.
void MusicMenu::ActMusic(int32_t musicID, bool playing) {
    if (musicID < 0 || static_cast<size_t>(musicID) >= ContentsDatabase::MusicDatas().size())
        return;
    playMusic = true;
    const MusicDatabase& track = ContentsDatabase::MusicDatas()[static_cast<size_t>(musicID)];
    Sound2* sound = StorySound();
    if (playing) {
        if (sound) sound->PlayMusic(0, AssetLoader::LoadMusic(track.fileName));
        Util::Log(std::to_string(musicID) + "番の " + track.title + " 音楽再生");
        Trace("play " + std::to_string(musicID) + " " + track.fileName);
        isPlayID = musicID;
        isPlayChangeIcon = false;
    } else {
        // Stopping turns the volume down to zero rather than ending the music.
        if (sound) sound->MusicVolume(0);
        Util::Log(std::to_string(musicID) + "番の " + track.title + " 音楽停止");
        Trace("stop " + std::to_string(musicID));
        // Rows are numbered from 0, so -1 matches none and each track counts as not playing.
        isPlayID = -1;
        isPlayChangeIcon = true;
    }
    // All rows are visited because the one that played before must lose its icon: going from 3 to
    // 5 clears 3 and marks 5, and a stop clears them all.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i])
            rows[i]->SelectButtonPlayIconChange(playing && static_cast<int32_t>(i) == musicID);
    }
    SetThumbnailTurning(playing);
    SetPlayButtonImage(playing);
}

// An entry that is already open, or a list too short to hold it, ends the check before anything is
// written. As the flag is set ahead of the write, a failed write leaves the entry open in memory.
void MusicMenu::FlagCheck() {
    if (!GlobalData::instance) return;
    std::vector<Collectible>& memorabilia = GlobalData::Memorabilia();
    if (memorabilia.size() <= musicMemorabilia || memorabilia[musicMemorabilia].isOpen) return;
    memorabilia[musicMemorabilia].isOpen = true;
    const bool written = GlobalData::WriteSaveData();
    Trace(std::string("award 059") + (written ? " glb" : " glb failed"));
}

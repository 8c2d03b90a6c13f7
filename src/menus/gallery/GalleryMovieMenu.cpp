/*
 * Builds the movie grid in Awake, where a button's index doubles as movie ID, handler ID and
 * position in the movie records. The select callbacks then drive the page: OnChoice updates
 * highlight, summary and scroll, OnDecide starts a movie, OnCancel goes back to the top menu.
 * Starting and returning are routines that fade the same black mask in and out with input
 * disabled. The starting and returning flags together with GalleryMenu::isPlayMovie keep a second
 * movie from being started in between.
 */
#include "menus/gallery/GalleryMovieMenu.h"

#include <string>
#include <utility>

#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/ScrollUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/IMenuManagerListener.h"
#include "menus/MenuUtil.h"
#include "menus/gallery/GalleryMenu.h"
#include "menus/gallery/GalleryPhotoImageButton.h"
#include "menus/gallery/GallerySelection.h"
#include "menus/gallery/GalleryTween.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Sound2.h"
#include "presentation/Video3.h"

void GalleryMovieMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("scroll", scroll);
    b.Value("imagePrefab", imagePrefab);
    b.Ref("contentParent", contentParent);
    b.Value("soonSprite", soonSprite);
    b.Ref("operationExplanation", operationExplanation);
    b.Ref("summaryText", summaryText);
    b.Ref("windowObj", windowObj);
    b.Ref("blackMask", blackMask);
    b.Method("ReturnMovieSelected", [this] { ReturnMovieSelected(); });
}

void GalleryMovieMenu::Awake() {
    smartPhone = true;
    if (operationExplanation) operationExplanation->SetActive(false);
    // The cover stays inactive until ShowMovieRoutine or HideMovieRoutine needs it.
    if (blackMask) blackMask->Owner()->SetActive(false);
    if (!ContentsDatabase::instance || !imagePrefab || !contentParent) return;
    const auto& movies = ContentsDatabase::MovieDatas();
    imageButtons.reserve(movies.size());
    std::vector<platform::Selectable*> grid;
    grid.reserve(movies.size());
    for (size_t i = 0; i < movies.size(); ++i) {
        const auto n = static_cast<int32_t>(i);
        platform::SceneObject* made = imagePrefab.Instantiate(contentParent.Get());
        platform::Selectable* button = made ? made->GetComponent<platform::Selectable>() : nullptr;
        // An entry is added even when the instance or its Selectable is missing, so that position
        // i stays movie i; later loops skip the empty references. The local grid list takes only
        // real buttons, because it is used for linking neighbours.
        imageButtons.emplace_back(button);
        if (!made) continue;
        made->SetName("Movie" + std::to_string(n));
        if (button) grid.push_back(button);
        if (auto* handler = made->GetComponent<UiSelectHandler>()) handler->SetListener(this, n);
        if (auto* image = made->GetComponent<GalleryPhotoImageButton>()) {
            image->SetAlpha(defaultAlpha);
            // A locked movie gets soonSprite in the ordinary image, since SetOpen(true) below
            // keeps that image active and the separate soonImage hidden for locked and unlocked
            // movies alike.
            if (image->image && !IsOpen(n)) image->image->SetSprite(soonSprite);
            image->SetOpen(true);
        }
    }
    if (GalleryMenu::PicturesReady()) ShowThumbnails();
    NavigationUtil::Setup(grid, Columns);
    // The first row leads up to the return button. This follows Setup so that it changes just the
    // Up direction of the neighbours already in place. With 3 movies the loop ends after 3 buttons
    // instead of Columns.
    for (size_t i = 0; i < grid.size() && i < static_cast<size_t>(Columns); ++i) {
        platform::Navigation nav = grid[i]->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.selectOnUp = returnButton.Get();
        grid[i]->SetNavigation(nav);
    }
}

void GalleryMovieMenu::ShowThumbnails() {
    if (!ContentsDatabase::instance) return;
    const auto& movies = ContentsDatabase::MovieDatas();
    // Stops at the shorter list; imageButtons is empty when Awake left early, and the call then
    // does nothing.
    for (size_t i = 0; i < imageButtons.size() && i < movies.size(); ++i) {
        platform::Selectable* button = imageButtons[i].Get();
        auto* image = button ? button->Owner()->GetComponent<GalleryPhotoImageButton>() : nullptr;
        if (!image || !image->image) continue;
        image->image->SetSprite(IsOpen(static_cast<int32_t>(i))
                                    ? AssetLoader::LoadPicture(movies[i].thumbnail)
                                    : soonSprite);
    }
}

// Runs at each enable, so the return button's Down is pointed at the first movie again whenever
// the page comes back, one frame later.
void GalleryMovieMenu::OnEnable() {
    StartRoutine(ReturnDownNeighbour());
}

platform::Routine GalleryMovieMenu::ReturnDownNeighbour() {
    co_await platform::NextFrame{};
    if (!returnButton || imageButtons.empty() || !imageButtons.front()) co_return;
    platform::Navigation nav = returnButton->GetNavigation();
    nav.mode = platform::Navigation::Mode::Explicit;
    nav.selectOnDown = imageButtons.front().Get();
    returnButton->SetNavigation(nav);
}

void GalleryMovieMenu::Start() {
    if (!imageButtons.empty() && imageButtons.front()) imageButtons.front()->Select();
}

// Without global data, for a negative ID or for an ID past the end of the movie list the answer is
// false, so an unknown movie counts as locked.
bool GalleryMovieMenu::IsOpen(int32_t movieID) const {
    if (!GlobalData::instance || movieID < 0) return false;
    const auto& movie = GlobalData::Movie();
    return static_cast<size_t>(movieID) < movie.size() &&
           movie[static_cast<size_t>(movieID)].isOpen;
}

// An index that matches no button, such as the -1 from InitAlpha, dims the whole grid.
void GalleryMovieMenu::SetAlphas(int32_t current) {
    for (size_t i = 0; i < imageButtons.size(); ++i) {
        platform::Selectable* button = imageButtons[i].Get();
        if (!button) continue;
        if (auto* image = button->Owner()->GetComponent<GalleryPhotoImageButton>())
            image->SetAlpha(static_cast<int32_t>(i) == current ? 1.0f : defaultAlpha);
    }
}

void GalleryMovieMenu::InitSelected() {
    if (!imageButtons.empty()) GallerySelection::Select(*this, imageButtons.front().Get());
}

void GalleryMovieMenu::InitAlpha() {
    externalSelection = true;
    SetAlphas(-1);
}

// The ID is the index handed to the handler in Awake. It is kept in selectButtonID so that
// HideMovieRoutine can put the cursor back on the same movie.
MenuSe GalleryMovieMenu::OnChoice(int32_t id) {
    selectButtonID = id;
    SetAlphas(id);
    if (summaryText) {
        const auto& movies = ContentsDatabase::instance ? &ContentsDatabase::MovieDatas() : nullptr;
        // IsOpen comes first because it rejects a negative ID before the cast to size_t. A locked
        // movie, or one without a record, shows unOpenText.
        if (IsOpen(id) && movies && static_cast<size_t>(id) < movies->size()) {
            summaryText->SetText((*movies)[static_cast<size_t>(id)].summaryText);
        } else {
            summaryText->SetText(std::string(unOpenText));
        }
    }
    if (id >= 0 && static_cast<size_t>(id) < imageButtons.size() &&
        imageButtons[static_cast<size_t>(id)])
        ScrollUtil::ScrollToSelectedButtonVertical(scroll.Get(),
                                                   imageButtons[static_cast<size_t>(id)].Get());
    return MenuUtil::SelectionSe(externalSelection);
}

MenuSe GalleryMovieMenu::OnDecide(int32_t id) {
    // Checked before the busy test, so a locked movie answers NG even while another one is
    // starting.
    if (!IsOpen(id)) return MenuSe::NG;
    // One movie at a time: a second decide while the cover moves or a movie plays does nothing.
    if (Busy() || GalleryMenu::isPlayMovie) return MenuSe::None;
    if (smartPhone) externalSelection = true;
    ShowMovie(id);
    return MenuSe::Decide;
}

MenuSe GalleryMovieMenu::OnCancel(int32_t) {
    if (GalleryMenu::isPlayMovie) return MenuSe::None;
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery return movie");
    MenuManager::ShowTopMenu(TopMenuButtonKind::Movie);
    return MenuSe::Cancel;
}

void GalleryMovieMenu::SetMaskAlpha(float alpha) {
    if (!blackMask) return;
    platform::Color c = blackMask->GetColor();
    c.a = alpha;
    blackMask->SetColor(c);
}

void GalleryMovieMenu::SetMaskScale(float scale) {
    if (blackMask) blackMask->Owner()->SetLocalScale({scale, scale, 1.0f});
}

void GalleryMovieMenu::ShowMovie(int32_t index) {
    // Set before the routine is started, so that Busy already holds when this call returns.
    starting = true;
    StartRoutine(ShowMovieRoutine(index));
}

platform::Routine GalleryMovieMenu::ShowMovieRoutine(int32_t index) {
    // Input stays disabled until the cover is opaque, so the cursor cannot move or decide again
    // during the fade.
    MyInput::ChangeContext(MyInput::Context::AllDisabled);
    if (blackMask) blackMask->Owner()->SetActive(true);
    // The scaling is started but not awaited, so it runs beside the fade: it takes 15 frames and
    // the fade 30, so the mask has its full size about halfway through. Only the fade decides when
    // the movie starts.
    StartRoutine(GalleryTween::Run(coverScaleFrom, 1.0f, coverScaleFrames,
                                   [this](float v) { SetMaskScale(v); }));
    platform::Routine fade =
        GalleryTween::Run(0.0f, 1.0f, coverInFrames, [this](float v) { SetMaskAlpha(v); });
    co_await std::move(fade);
    MyInput::ChangeContext(MyInput::Context::Menu);
    const auto& movies = ContentsDatabase::MovieDatas();
    const std::string name = static_cast<size_t>(index) < movies.size()
                                 ? movies[static_cast<size_t>(index)].fileName
                                 : std::string();
    if (StoryTrace::Enabled())
        StoryTrace::Write("gallery movie " + std::to_string(index) + " " + name);
    PlayMovie(name, true);
    // Raised before starting drops, so OnDecide sees at least one of the two flags set at this
    // handover.
    GalleryMenu::isPlayMovie = true;
    starting = false;
    // The window (this page with it) goes last: nothing of this routine runs after it.
    if (windowObj) windowObj->SetActive(false);
}

// Serves both the chosen movie and, from HideMovieRoutine, the title loop. The music is muted in
// both cases, and before the clip is looked up, so it is silent even when there is no clip or no
// display.
void GalleryMovieMenu::PlayMovie(std::string_view movieName, bool resetRenderer) {
    IMenuManagerListener* story = MenuManager::Listener();
    if (Sound2* sound = story ? story->StorySound() : nullptr) sound->MusicVolume(0);
    const bool wide = AssetLoader::IsMovieWide(movieName);
    const bool tall = AssetLoader::IsMovieTall(movieName);
    const bool loop = AssetLoader::IsMovieLoop(movieName);
    auto clip = AssetLoader::LoadVideo(movieName);
    Video3* video = story ? story->StoryVideo() : nullptr;
    if (!video) return;
    if (clip) {
        video->Play(std::move(clip), wide, tall, loop, resetRenderer, movieFadeFrames);
    } else {
        // Nothing to show: the player reports no movie, and the gallery ends the playing state.
        video->Stop(true);
    }
}

void GalleryMovieMenu::HideMovie() {
    returning = true;
    StartRoutine(HideMovieRoutine());
}

platform::Routine GalleryMovieMenu::HideMovieRoutine() {
    // The loop is started before the mask fades from 1 to 0, so that the fade uncovers the title
    // loop and not the movie just left.
    PlayMovie(titleLoopMovie, true);
    MyInput::ChangeContext(MyInput::Context::AllDisabled);
    if (blackMask) blackMask->Owner()->SetActive(true);
    platform::Routine fade =
        GalleryTween::Run(1.0f, 0.0f, coverOutFrames, [this](float v) { SetMaskAlpha(v); });
    co_await std::move(fade);
    MyInput::ChangeContext(MyInput::Context::Menu);
    if (blackMask) blackMask->Owner()->SetActive(false);
    // The cursor goes back to the movie last chosen, once input is on the menu again. A negative
    // ID becomes a huge index in the cast and fails the size check.
    if (static_cast<size_t>(selectButtonID) < imageButtons.size() &&
        imageButtons[static_cast<size_t>(selectButtonID)]) {
        imageButtons[static_cast<size_t>(selectButtonID)]->Select();
    }
    IMenuManagerListener* story = MenuManager::Listener();
    // PlayMovie has set the music volume to 0 for the loop as well, so the theme is started after
    // it and not before.
    if (Sound2* sound = story ? story->StorySound() : nullptr)
        sound->PlayMusic(0, AssetLoader::LoadMusic(titleTheme));
    // Dropped last, so OnDecide refuses a new movie until the cursor and the theme are back.
    returning = false;
    if (StoryTrace::Enabled())
        StoryTrace::Write("gallery movie back " + std::to_string(selectButtonID));
}

/*
 * Runs the gallery screen: switches between the photo and movie pages, returns to the title, and
 * ends a playing movie. Awake registers this object as listener of the three buttons, whose events
 * arrive in OnChoice, OnDecide and OnCancel and lead to ChangeTab or Leave. Update polls for the
 * rest: archives becoming ready, the previous and next keys, Cancel during a movie and the movie's
 * end. selectTabID holds the tab chosen last and picks the title entry on leaving; isPlayMovie
 * decides which keys Update listens to.
 */
#include "menus/gallery/GalleryMenu.h"

#include <stdexcept>
#include <string>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "input/UiSelectHandler.h"
#include "menus/IMenuManagerListener.h"
#include "menus/gallery/GalleryMenuTabButtonKindExt.h"
#include "menus/gallery/GalleryMovieMenu.h"
#include "menus/gallery/GalleryPhotoMenu.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Video3.h"

namespace {

// Null when no story listener is registered, so callers test the pointer before asking whether a
// movie plays.
Video3* StoryVideo() {
    IMenuManagerListener* story = MenuManager::Listener();
    return story ? story->StoryVideo() : nullptr;
}

}  // namespace

void GalleryMenu::Bind(platform::Binder& b) {
    b.Ref("returnButton", returnButton);
    b.Ref("subFolderTitle", subFolderTitle);
    b.Ref("tabPhotoButton", tabPhotoButton);
    b.Ref("tabMovieButton", tabMovieButton);
    b.Ref("photoMenu", photoMenu);
    b.Ref("movieMenu", movieMenu);
    b.Ref("smpTapSpace", smpTapSpace);
    b.Value("commonDialogPrefub", commonDialogPrefub);
    b.Ref("parent", parent);
    b.Ref("windowObj", windowObj);
    b.Method("OnSmpTapSpace", [this] { OnSmpTapSpace(); });
}

void GalleryMenu::Awake() {
    smartPhone = true;
    // The flag is static, so a value left by an earlier gallery would otherwise carry over into
    // this one.
    isPlayMovie = false;
    const struct {
        platform::Selectable* button;
        GalleryMenuTabButtonKind kind;
    } buttons[] = {{tabPhotoButton.Get(), GalleryMenuTabButtonKind::Photo},
                   {tabMovieButton.Get(), GalleryMenuTabButtonKind::Movie},
                   {returnButton.Get(), GalleryMenuTabButtonKind::Return}};
    for (const auto& entry : buttons) {
        if (!entry.button) continue;
        if (auto* handler = entry.button->Owner()->GetComponent<UiSelectHandler>()) {
            handler->SetListener(this, static_cast<int32_t>(entry.kind));
            if (entry.kind == GalleryMenuTabButtonKind::Return) handler->SetSingleClickMode(true);
        }
    }
    if (smpTapSpace) smpTapSpace->SetActive(false);
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery open");
    // Opened from the title, the archives may not be open yet: the pages show their thumbnails
    // once they are.
    picturesPending = !PicturesReady();
    // Loading is only requested here; Update watches for the result and then has both pages show
    // their thumbnails.
    if (picturesPending) {
        if (MenuManager* host = MenuManager::Instance()) host->LoadArchives();
    }
}

// Having no archives counts as ready, otherwise Update would keep waiting for a load that has
// nothing to open.
bool GalleryMenu::PicturesReady() {
    return !AssetBundleManager::HasArchives() || AssetLoader::IsLoadedAssetBundles(false, true);
}

void GalleryMenu::SetTabImage(platform::Selectable* tab, float alpha) {
    if (!tab) return;
    if (auto* image = tab->Owner()->GetComponent<platform::Image>())
        image->SetColor(platform::Color{1, 1, 1, alpha});
}

// Return is accepted and ignored; any other bad index throws before a tab, title or page changes.
// OnChoice calls this as well as OnDecide, so merely moving onto a tab already turns the page.
void GalleryMenu::ChangeTab(int32_t index) {
    if (index == static_cast<int32_t>(GalleryMenuTabButtonKind::Return)) return;
    if (index != 0 && index != 1) throw std::out_of_range("index: " + std::to_string(index));
    const bool photo = index == 0;
    selectTabID = index;
    SetTabImage(tabPhotoButton.Get(), photo ? changeAlpha : 0.0f);
    SetTabImage(tabMovieButton.Get(), photo ? 0.0f : changeAlpha);
    const std::string_view title =
        GalleryMenuTabButtonKindExt::GetText(static_cast<GalleryMenuTabButtonKind>(index));
    if (subFolderTitle) subFolderTitle->SetText(std::string(title));
    if (photoMenu) photoMenu->Owner()->SetActive(photo);
    if (movieMenu) movieMenu->Owner()->SetActive(!photo);
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery tab " + std::string(title));
    // Comes after the pages are switched, so InitSelected runs on the page that was just set
    // active.
    if (photo) {
        if (photoMenu) photoMenu->InitSelected();
    } else if (movieMenu) {
        movieMenu->InitSelected();
    }
}

// Wraps at both ends: from 1, +1 gives 2 and becomes 0; from 0, -1 becomes 1. The sound is played
// here because the key presses come from Update, which has no MenuSe to return.
void GalleryMenu::PrevNextCount(int32_t delta) {
    int32_t next = selectTabID + delta;
    if (next > 1) next = 0;
    if (next < 0) next = 1;
    selectTabID = next;
    ChangeTab(next);
    MenuManager::PlayMenuSe(MenuSe::Decide);
}

void GalleryMenu::Update() {
    if (picturesPending && PicturesReady()) {
        picturesPending = false;
        if (photoMenu) photoMenu->ShowThumbnails();
        if (movieMenu) movieMenu->ShowThumbnails();
        if (StoryTrace::Enabled()) StoryTrace::Write("gallery pictures");
    }
    const bool onSortTab =
        photoMenu && photoMenu->Owner()->ActiveInHierarchy() && photoMenu->selectedSortButton;
    const bool onMovies = movieMenu && movieMenu->Owner()->ActiveInHierarchy();
    // The page keys are ignored during a movie, when turning the page would deactivate the movie
    // page.
    if ((onSortTab || onMovies) && !isPlayMovie) {
        if (MyInput::Menu().Prev().Push()) {
            PrevNextCount(-1);
        } else if (MyInput::Menu().Next().Push()) {
            PrevNextCount(+1);
        }
    }
    if (isPlayMovie) {
        if (smartPhone && smpTapSpace) smpTapSpace->SetActive(true);
        if (MyInput::Menu().Cancel().Push()) StopMovie();
        // Tested again because StopMovie clears the flag: a Cancel press must not stop the same
        // movie twice in one frame.
        if (isPlayMovie) {
            Video3* video = StoryVideo();
            // A missing player counts as a finished movie, so the playing state cannot outlast it.
            if (!video || !video->IsPlaying()) StopMovie();
        }
    } else if (smartPhone && smpTapSpace) {
        smpTapSpace->SetActive(false);
    }
}

void GalleryMenu::StopMovie() {
    if (windowObj) windowObj->SetActive(true);
    isPlayMovie = false;
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery movie stop");
    if (movieMenu) movieMenu->HideMovie();
    // The question can still be open when the movie ends by itself or Cancel is pressed.
    if (platform::SceneObject* dialog = dialogObj.Get()) {
        // The return routine gives the menu input back; the question must not hand it to the
        // story as it goes.
        if (auto* question = dialog->GetComponent<CommonDialog>()) question->changeContext = false;
        platform::SceneObject::Destroy(dialog);
    }
    dialogObj = nullptr;
    // The interface motions switch the root canvas's hit-testing off while they play.
    if (auto* raycaster = Owner()->GetComponent<platform::GraphicRaycaster>()) {
        if (!raycaster->Enabled()) raycaster->SetEnabled(true);
    }
}

// Works as a toggle: the first tap opens the question if a movie is playing, and a tap while the
// question is open withdraws it and leaves the playing state alone.
void GalleryMenu::OnSmpTapSpace() {
    if (!dialogObj) {
        Video3* video = StoryVideo();
        if (video && video->IsPlaying()) ShowDialog(stopMovieText, 1, true);
        return;
    }
    MenuManager::PlayMenuSe(MenuSe::Cancel);
    platform::SceneObject::Destroy(dialogObj.Get());
    dialogObj = nullptr;
}

void GalleryMenu::ShowDialog(std::string_view text, int32_t index, bool yesNo) {
    if (!commonDialogPrefub) {
        Util::LogErr("GalleryMenu: no dialog template");
        return;
    }
    // Without a configured parent the dialog goes under the menu's own object.
    auto* dialog = commonDialogPrefub.Instantiate<CommonDialog>(parent ? parent.Get() : Owner());
    if (!dialog) return;
    dialog->SetDialogData(this, text, index, yesNo);
    // Keeping the object lets the next tap, or StopMovie, find the dialog and remove it.
    dialogObj = dialog->Owner();
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery dialog stop movie");
}

// A No leaves the playing state as it is. The index is ignored, as stopping the movie is the only
// question this class opens itself.
void GalleryMenu::OnDialogResult(bool yes, int) {
    if (StoryTrace::Enabled()) StoryTrace::Write(yes ? "gallery dialog yes" : "gallery dialog no");
    if (!yes) return;
    // Steps one to three of a stop; the dialog removes itself.
    if (windowObj) windowObj->SetActive(true);
    // With the flag down, the next Update hides the tap area and does not go on to StopMovie.
    isPlayMovie = false;
    if (movieMenu) movieMenu->HideMovie();
}

MenuSe GalleryMenu::OnChoice(int32_t id) {
    switch (id) {
        case 0:
        case 1:
            ChangeTab(id);
            break;
        // Moving onto the return button keeps the tab and page, so Leave still knows which title
        // entry to select.
        case 2:
            if (photoMenu) photoMenu->InitAlpha();
            if (movieMenu) movieMenu->InitAlpha();
            break;
        default:
            break;
    }
    return MenuSe::None;
}

MenuSe GalleryMenu::OnDecide(int32_t id) {
    switch (id) {
        case 0:
        case 1:
            ChangeTab(id);
            return MenuSe::Decide;
        case 2:
            Leave();
            return MenuSe::Cancel;
        default:
            return MenuSe::None;
    }
}

// Reacts on the return button alone; Cancel during a movie is read by Update instead.
MenuSe GalleryMenu::OnCancel(int32_t id) {
    if (id != 2) return MenuSe::None;
    Leave();
    return MenuSe::Cancel;
}

// The check comes before the trace and the change of menu. ChangeTab lets only 0 and 1 into
// selectTabID, so it holds after a tab change.
void GalleryMenu::Leave() {
    if (selectTabID != 0 && selectTabID != 1)
        throw std::out_of_range("selectTabID: " + std::to_string(selectTabID));
    if (StoryTrace::Enabled())
        StoryTrace::Write(selectTabID == 0 ? "gallery return photo" : "gallery return movie");
    MenuManager::ShowTopMenu(selectTabID == 0 ? TopMenuButtonKind::Photo
                                              : TopMenuButtonKind::Movie);
}

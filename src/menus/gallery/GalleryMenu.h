#pragma once

#include <cstdint>
#include <string_view>

#include "input/IUISelectHandlerCallback.h"
#include "menus/dialogs/CommonDialog.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GalleryMovieMenu;
class GalleryPhotoMenu;

namespace platform {
class Binder;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The gallery of stills and movies: the PHOTO and MOVIE tabs, the return button and the page
// title over two pages, one shown at a time. It also stops a movie that the MOVIE page plays:
// Cancel at once, a tap on the screen after a confirmation, or the movie's own end. Leaving
// always goes to the title with the entry of the page shown selected.
class GalleryMenu final : public platform::Component,
                          public IUISelectHandlerCallback,
                          public CommonDialog::IDialogResult {
public:
    static constexpr std::string_view TemplateName = "GalleryMenu";
    static constexpr float changeAlpha = 0.5f;
    static constexpr std::string_view stopMovieText = "ムービーを終了しても\nよろしいですか？";

    // A gallery movie is playing (the movie page sets it); the menu host's glow is off
    // meanwhile. Cleared when a gallery is made.
    static inline bool isPlayMovie = false;

    // 0 PHOTO, 1 MOVIE, 2 nothing; anything else is std::out_of_range.
    void ChangeTab(int32_t index);
    void PrevNextCount(int32_t delta);
    // The touch layout's tap area while a movie plays.
    void OnSmpTapSpace();
    void ShowDialog(std::string_view text, int32_t index, bool yesNo);
    // Ends the playing state: the window back, the title loop and theme back (the movie page's
    // return routine), a dialog that is open gone.
    void StopMovie();
    // The archives that the thumbnails and stills come from are open (or there are none to
    // open).
    static bool PicturesReady();

    MenuSe OnChoice(int32_t id) override;
    MenuSe OnDecide(int32_t id) override;
    MenuSe OnCancel(int32_t id) override;
    void OnDialogResult(bool yes, int index) override;

    void Bind(platform::Binder& b);

    int32_t SelectTabID() const { return selectTabID; }
    bool SmartPhone() const { return smartPhone; }
    platform::SceneObject* DialogObj() const { return dialogObj.Get(); }

    // Scene settings.
    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::Text> subFolderTitle;
    platform::Ref<platform::Selectable> tabPhotoButton;
    platform::Ref<platform::Selectable> tabMovieButton;
    platform::Ref<GalleryPhotoMenu> photoMenu;
    platform::Ref<GalleryMovieMenu> movieMenu;
    platform::Ref<platform::SceneObject> smpTapSpace;
    platform::Template commonDialogPrefub;
    platform::Ref<platform::SceneObject> parent;
    platform::Ref<platform::SceneObject> windowObj;

protected:
    void Awake() override;
    void Update() override;

private:
    // Leaves for the title with the entry of the page shown.
    void Leave();
    void SetTabImage(platform::Selectable* tab, float alpha);

    platform::Ref<platform::SceneObject> dialogObj;
    int32_t selectTabID = 1;
    // The thumbnails wait for the archives.
    bool picturesPending = false;
    bool smartPhone = false;
};

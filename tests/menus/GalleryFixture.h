#pragma once

// The gallery made by the menu host from its real template over the story scene, with a
// catalogue of 144 stills and 33 movies set up by the test, driven by keys through the menu
// input as the player drives it. Sounds are read from the host's record of PlayMenuSe calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/gallery/GalleryMenu.h"
#include "menus/gallery/GalleryMovieMenu.h"
#include "menus/gallery/GalleryPhotoImageButton.h"
#include "menus/gallery/GalleryPhotoMenu.h"
#include "menus/gallery/GalleryPhotoMenuPopWindow.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace testsupport {

class GalleryFixture : public ::testing::Test {
protected:
    // The host's opening fade (10 frames and its last step) and the pages' first frames.
    static constexpr int OpeningFrames = 14;
    // The viewer's opening (30 + 1 steps) and closing (15 + 1) with a frame to spare.
    static constexpr int ViewerOpenFrames = 33;
    static constexpr int ViewerCloseFrames = 18;

    void SetUp() override {
        GameComponents::Register();
        events = MenuInput::MakeEventSystem();
        story.MakeScene();
        story.menus->templates[static_cast<size_t>(MenuManager::Slot::Gallery)] =
            platform::Template::Load(GalleryMenu::TemplateName);
        Catalogue();
        GalleryPhotoMenu::outsideSortButtonID = 0;
    }
    void TearDown() override { GalleryMenu::isPlayMovie = false; }

    // Stills n = 0..143: under tab 1 + n % 6 (with ALL), one image each, replayed from
    // scene_01-01; all open. Movies 0..32 open.
    void Catalogue() {
        auto& photos = story.contents.photoDatas;
        photos.assign(GlobalData::PhotoNum, {});
        for (size_t n = 0; n < photos.size(); ++n) {
            photos[n].summaryText = "still " + std::to_string(n);
            photos[n].sortKinds = {GalleryPhotoButtonKind::ALL,
                                   static_cast<GalleryPhotoButtonKind>(1 + n % 6)};
            photos[n].fileNames = {"cg_" + std::to_string(n)};
            photos[n].jumpLabel = "scene_01-01";
        }
        story.contents.movieDatas.assign(GlobalData::MovieNum, {});
        for (size_t n = 0; n < story.contents.movieDatas.size(); ++n) {
            story.contents.movieDatas[n].fileName = "movie " + std::to_string(n);
            story.contents.movieDatas[n].summaryText = "summary " + std::to_string(n);
        }
        for (auto& p : story.glb.photo)
            p.isOpen = true;
        for (auto& m : story.glb.movie)
            m.isOpen = true;
    }

    GalleryMenu* Open(GalleryMenuTabButtonKind tab = GalleryMenuTabButtonKind::Photo) {
        MenuManager::ShowGalleryMenu(tab);
        story.Step(OpeningFrames);
        gallery = Current();
        EXPECT_NE(gallery, nullptr);
        story.menus->ClearRequests();
        return gallery;
    }
    GalleryMenu* Current() const {
        platform::SceneObject* menu = story.menus->CurrentMenu();
        return menu ? menu->GetComponent<GalleryMenu>() : nullptr;
    }
    GalleryPhotoMenu* Photo() const { return gallery->photoMenu.Get(); }
    GalleryMovieMenu* Movies() const { return gallery->movieMenu.Get(); }
    GalleryPhotoMenuPopWindow* Viewer() const { return Photo()->popWindow.Get(); }

    void Press(platform::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            story.Tap(key);
            story.Step();
        }
    }
    platform::SceneObject* Selected() const { return events->CurrentSelectedGameObject(); }
    platform::SceneObject* SortTab(int k) const {
        return Photo()->sortButtons[static_cast<size_t>(k)]->Owner();
    }
    platform::SceneObject* Still(int n) const { return Photo()->Thumbnail(n)->Owner(); }
    // The stills the grid shows, by number.
    std::vector<int> ShownStills() const {
        std::vector<int> out;
        for (int n = 0; n < static_cast<int>(Photo()->thumbnailButtons.size()); ++n) {
            if (Photo()->Thumbnail(n)->Owner()->ActiveSelf()) out.push_back(n);
        }
        return out;
    }
    // The menu sounds asked for since the last call.
    std::vector<MenuSe> TakeSounds() {
        std::vector<MenuSe> out;
        for (const auto& r : story.menus->Requests()) {
            if (r.operation == "PlayMenuSe") out.push_back(static_cast<MenuSe>(r.value));
        }
        story.menus->ClearRequests();
        return out;
    }
    bool Requested(std::string_view operation, int32_t value) const {
        for (const auto& r : story.menus->Requests()) {
            if (r.operation == operation && r.value == value) return true;
        }
        return false;
    }

    StoryWorld story{R"(
declare valuestorage g_photo_stillstart g_photo_stillend
*scene_00-01
"first"
jump end
*scene_01-01
"top of the replayed scene"
set g_photo_stillstart = 5
"the swimsuit line"
set g_photo_stillend = 5
set g_photo_stillstart = 22
"the replayed line"
set g_photo_stillend = 22
"after the end"
jump end
========
*end
)"};
    platform::EventSystem* events = nullptr;
    GalleryMenu* gallery = nullptr;
};

}  // namespace testsupport

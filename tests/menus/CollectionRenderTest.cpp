// The memorabilia grid, the glossary's list and a picture detail, and the music room playing a
// track, drawn on an offscreen OpenGL ES context from their real templates, the shipped
// catalogue and the demo atlas of their pictures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ContentsDatabase.h"
#include "menus/collection/ArchiveMenu.h"
#include "menus/collection/Memorabilia.h"
#include "menus/collection/MusicMenu.h"
#include "platform/assets/FileResourceResolver.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

using namespace platform;

namespace {

// The whole 1280x720 screen at quarter size, as the references are stored.
std::vector<uint8_t> Quarter(const std::vector<uint8_t>& pixels) {
    // Nothing reads w and h after the call; Expect checks the reduced picture by its byte count
    // instead.
    int w = 0, h = 0;
    return testsupport::QuarterSize(pixels, 1280, 720, w, h);
}

// Each test sets the unlock flags in story.glb, calls Show to put one template on the fixture's
// camera, moves the menu to the wanted state and calls Expect, which reads that camera's target.
// The flags are set before Show, so the menu is built and opened with them already in place.
class CollectionRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, but TearDown still runs, with the
        // members below this point still null.
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context";
#ifndef ADV_WITH_DEMO_BUILD
        GTEST_SKIP() << "the pictures' atlas is built with the demo content only";
#else
        const std::string data = std::string(ADV_BUILD_DIR) + "/data";
        ASSERT_TRUE(File::Exists(data + "/atlases/collection.json")) << "scripts/build makes it";
        atlas = std::make_shared<FileResourceResolver>(data);
        // The resolver is registered with Resources, not with this fixture, so it stays there
        // until TearDown removes it. It is pushed before Show loads a template that needs the
        // atlas pictures.
        Resources::PushResolver(atlas);
        ASSERT_TRUE(
            story.contents.Load(File::Combine(StorageFolders::DataPath(), "contents.json")));
        testsupport::MenuInput::MakeEventSystem();
        screen = RenderTarget::Create(1280, 720);
        SceneObject* camObject = SceneObject::Create("MenuCamera");
        camObject->SetLocalPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camera->SetTargetTexture(screen);
        // 360 is half of the target's 720 rows, so one canvas unit covers one pixel and the
        // picture is not rescaled before Quarter reduces it.
        camera->SetOrthographicSize(360);
        // Mask 1 is bit 0, so the camera draws layer 0; an object moved to another layer would
        // drop out of the picture.
        camera->SetCullingMask(1);
#endif
    }
    void TearDown() override {
        // atlas is null when SetUp skipped or failed before creating it, and then there is nothing
        // to remove.
        if (atlas) Resources::RemoveResolver(atlas);
    }

    // The screen of a template drawn by the test's camera, once its opening fade is over.
    template <class T>
    T* Show(std::string_view name) {
        // Returns null after a recorded failure, because a fatal ASSERT cannot be used in a
        // function that returns a value. Callers therefore check the pointer with ASSERT_NE before
        // using it.
        SceneObject* root = Template::Load(name).Instantiate(nullptr);
        EXPECT_NE(root, nullptr);
        if (!root) return nullptr;
        auto* canvas = root->GetComponent<Canvas>();
        // The canvas must be drawn by the test's camera to end up in screen, the target that
        // Expect reads. Both settings are made before the frames run.
        canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        story.world.StepFrames(20);
        return root->GetComponent<T>();
    }
    // Compares what the last frame left in the target, so a test must step the world after
    // changing a menu. The byte count, 320 * 180 * 4 = 230400 for RGBA, is checked first because
    // the comparison relies on it.
    void Expect(const std::string& reference) {
        const std::vector<uint8_t> small = Quarter(screen->ReadPixels());
        ASSERT_EQ(small.size(), 320u * 180u * 4u);
        const testsupport::ImageMatch m =
            testsupport::CompareWithReference(reference, 320, 180, small);
        EXPECT_TRUE(m.ok) << m.message;
    }

    // Members are destroyed in reverse order, so declaring the context first keeps it alive until
    // the story and the render target have been released.
    testsupport::GlContext gl{1280, 720};
    testsupport::StoryWorld story{"*scene_00-01\n\"first\"\n"};
    std::shared_ptr<FileResourceResolver> atlas;
    std::shared_ptr<RenderTarget> screen;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CollectionRender, TheMemorabiliaGridWithTheSelectedEntrysText) {
    // Entries 0 to 19 are opened and 3 is closed again, so the grid shows a closed entry between
    // open ones.
    for (int i = 0; i < 20; ++i)
        story.glb.memorabilia[static_cast<size_t>(i)].isOpen = true;
    story.glb.memorabilia[3].isOpen = false;
    Memorabilia* menu = Show<Memorabilia>("Memorabilia");
    ASSERT_NE(menu, nullptr);
    menu->ImageButtons()[7]->Select();
    story.world.StepFrames(2);
    Expect("collection_memorabilia");
}

TEST_F(CollectionRender, TheGlossaryListWithUnreadMarksAndAPictureDetail) {
    // All entries start closed. Of the six opened below, entry 2 alone gets false as its second
    // flag, so it differs from the others in the list, while entry 3 stays a closed gap.
    for (auto& c : story.glb.archive)
        c = {false, true};
    for (const int i : {0, 1, 2, 4, 5, 6})
        story.glb.archive[static_cast<size_t>(i)] = {true, i != 2};
    ArchiveMenu* menu = Show<ArchiveMenu>("ArchiveMenu");
    ASSERT_NE(menu, nullptr);
    // The list is shot before the decision, since the detail opens in this same menu.
    Expect("collection_glossary_list");
    // Entry 4 is the letter's picture.
    menu->OnDecide(4);
    story.world.StepFrames(2);
    Expect("collection_glossary_detail");
}

TEST_F(CollectionRender, TheMusicRoomPlayingATrack) {
    // The room has its own unlock flag, apart from the flags of the tracks.
    story.glb.unlockMusic.isOpen = true;
    for (int i = 0; i < 6; ++i)
        story.glb.music[static_cast<size_t>(i)].isOpen = true;
    MusicMenu* menu = Show<MusicMenu>("MusicMenu");
    ASSERT_NE(menu, nullptr);
    // The button decided on is selected first, with a frame between, so the selection and the
    // playing track agree in the picture.
    menu->MusicButtons()[2]->Select();
    story.world.Step();
    menu->OnDecide(2);
    // The thumbnail turns at a fixed pace: the same frame count gives the same picture.
    story.world.StepFrames(30);
    Expect("collection_music_playing");
}

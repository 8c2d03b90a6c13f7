// The name entry as the player sees it, drawn on an offscreen OpenGL ES context at half size
// and compared with reference pictures: the kana index, a long kana page scrolled half-way,
// the symbol page and the confirm dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "nameentry/InputNameMenu.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Key.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/ScrollRect.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"
#include "support/MenuInput.h"
#include "support/TempFolder.h"

namespace {

using platform::Key;

// Loads the name entry scene into a world of its own for each test, drives it with key presses and
// compares what the camera drew with a stored picture. SetUp works in order: GL context, save
// folder, records, components, input, camera with its target, then the scene. Each test first
// checks in the menu object that the expected state was reached, so a wrong key path is reported
// apart from a drawing difference; Matches then does the pixel part.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class InputNameRender : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so the tests can
    // use menu and target without null checks.
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context";
        platform::StorageFolders::SetSaveRoot(saves.Path());
        state.RegisterRecords({.readSaves = false, .loadTables = false});
        GameComponents::Register();
        testsupport::MenuInput::Attach(world);
        testsupport::MenuInput::MakeEventSystem();
        // The menus' camera: it sees their layer, over black where the story would be.
        platform::SceneObject* o = platform::SceneObject::Create("MenuCamera");
        auto* camera = o->AddComponent<platform::Camera>();
        // With 360 as half the view's height, 720 units fall on 360 pixels, which gives the half
        // size.
        camera->SetOrthographicSize(360);
        camera->SetCullingMask(1 << 8);
        camera->SetBackgroundColor(platform::Color::Black());
        target = platform::RenderTarget::Create(kWidth, kHeight);
        camera->SetTargetTexture(target);
        ASSERT_TRUE(platform::SceneLoader::RegisterScene(
            world, platform::AssetPaths::Scenes() + "/InputNameScene.json"));
        ASSERT_TRUE(world.Scenes().LoadAdditive(IInputNameMenu::SceneName));
        world.StepFrames(20);
        // The cast gives null both for a missing menu and for another class behind the interface;
        // the next line catches either.
        menu = dynamic_cast<InputNameMenu*>(Global::InputNameMenu());
        ASSERT_NE(menu, nullptr);
    }
    void Press(Key key) { testsupport::MenuInput::Hold(world, {key}, 1); }
    void Matches(const std::string& name) {
        world.StepFrames(3);
        const std::vector<uint8_t> pixels = target->ReadPixels();
        const testsupport::ImageMatch m =
            testsupport::CompareWithReference(name, kWidth, kHeight, pixels);
        EXPECT_TRUE(m.ok) << m.message;
    }

    // Members are destroyed in reverse order, so the context, declared first, outlives the world
    // and the render target.
    testsupport::GlContext gl{kWidth, kHeight};
    testsupport::TempFolder saves;
    StoryState state;
    platform::World world;
    std::shared_ptr<platform::RenderTarget> target;
    InputNameMenu* menu = nullptr;
};

}  // namespace

TEST_F(InputNameRender, TheKanaIndexWithTheDefaultName) {
    EXPECT_EQ(menu->InputText(), "オルレン");
    Matches("name_entry_index");
}

TEST_F(InputNameRender, ALongKanaPageScrolledHalfWay) {
    for (Key k : {Key::Down, Key::Down, Key::Right, Key::Return})  // し
        Press(k);
    ASSERT_EQ(menu->CurrentNameDataID(), 14);
    Press(Key::Up);  // to the bottom
    // Twenty more presses leave the list somewhere near its middle; the bounds below are loose
    // because the picture checks the exact place.
    for (int i = 0; i < 20; ++i)
        Press(Key::Up);
    const float position = menu->scroll->VerticalNormalizedPosition();
    EXPECT_GT(position, 0.3f);
    EXPECT_LT(position, 0.7f);
    Matches("name_entry_page14");
}

TEST_F(InputNameRender, TheSymbolPage) {
    Press(Key::PageDown);
    Press(Key::PageDown);
    ASSERT_EQ(menu->CurrentNameDataID(), 2);
    Matches("name_entry_symbols");
}

TEST_F(InputNameRender, TheConfirmDialog) {
    Press(Key::End);
    Press(Key::Return);  // あ
    Press(Key::Return);
    Press(Key::F1);
    // Stops here if the keys did not open the dialog, as the picture would then compare the wrong
    // state.
    ASSERT_TRUE(menu->ShowingDialog());
    Matches("name_entry_confirm");
}

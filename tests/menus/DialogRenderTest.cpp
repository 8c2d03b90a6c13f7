// The phone-style dialog fully open over the demo story picture, drawn on an offscreen OpenGL ES
// context as the game draws it: the story camera into the first target, the menu canvas (the
// story picture behind, then the dialog, whose blur shows the first target) into the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/dialogs/SmpDialogController.h"
#include "menus/dialogs/SmpDialogMotion.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"

using namespace platform;

namespace {

// The whole 1280x720 screen at quarter size, as the references are stored.
std::vector<uint8_t> Quarter(const std::vector<uint8_t>& pixels) {
    int w = 0, h = 0;
    return testsupport::QuarterSize(pixels, 1280, 720, w, h);
}

[[maybe_unused]] constexpr int kStoryLayer = 9;
[[maybe_unused]] constexpr int kUiLayer = 5;

class DialogRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context";
#ifndef ADV_WITH_DEMO_BUILD
        GTEST_SKIP() << "the demo story picture is built with the demo content only";
#else
        const std::string picture =
            std::string(ADV_BUILD_DIR) + "/content-staging/ch1/bg/bg_02a-教室（昼）.png";
        ASSERT_TRUE(File::Exists(picture)) << picture << " (scripts/build makes it)";
        host = SceneObject::Create("MenuManager")->AddComponent<MenuManager>();

        // The story camera draws the picture into the first target.
        first = RenderTarget::Create(1280, 720);
        SceneObject* storyCam = SceneObject::Create("StoryCamera");
        storyCam->SetLocalPosition({0, 0, -10});
        auto* cam = storyCam->AddComponent<Camera>();
        cam->SetTargetTexture(first);
        cam->SetOrthographicSize(360);
        cam->SetCullingMask(1 << kStoryLayer);
        SceneObject* bg = SceneObject::Create("Background");
        bg->SetLayer(kStoryLayer);
        bg->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(Texture::Load(picture), 1.0f));
        MenuManager::SetRenderTexture(first, nullptr, nullptr);

        // The menu camera draws the menu canvas into the screen.
        screen = RenderTarget::Create(1280, 720);
        SceneObject* uiCamObject = SceneObject::Create("MenuCamera");
        uiCamObject->SetLocalPosition({0, 0, -10});
        auto* uiCam = uiCamObject->AddComponent<Camera>();
        uiCam->SetTargetTexture(screen);
        uiCam->SetOrthographicSize(360);
        uiCam->SetCullingMask(1 << kUiLayer);
        canvas = SceneObject::Create("Canvas");
        canvas->SetLayer(kUiLayer);
        RectTransform::Ensure(canvas);
        auto* c = canvas->AddComponent<Canvas>();
        c->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        c->SetWorldCamera(uiCam);
        SceneObject* story = SceneObject::Create("Story", canvas);
        story->SetLayer(kUiLayer);
        auto* rect = RectTransform::Ensure(story);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        story->AddComponent<RawImage>()->SetTexture(first);
#endif
    }

    // Opens a dialog of the shared template and reads the screen once it is fully open.
    std::vector<uint8_t> OpenAndShoot(const std::string& title, const std::string& summary,
                                      const std::string& yes, const std::string& no) {
        auto* dialog = Template::Load("SmpDialog").Instantiate<SmpDialogController>(canvas);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return {};
        dialog->SetDialogText(nullptr, "shot", title, summary, yes, no);
        dialog->OpenDialog();
        world.StepFrames(45);
        // The blur shows the story picture the host was given.
        const SmpDialogMotion* motion = dialog->Owner()->GetComponent<SmpDialogMotion>();
        EXPECT_TRUE(motion && motion->blur && motion->blur->GetTexture() == first);
        EXPECT_TRUE(motion && motion->blur && motion->blur->Enabled());
        std::vector<uint8_t> pixels = screen->ReadPixels();
        SceneObject::DestroyImmediate(dialog->Owner());
        return Quarter(pixels);
    }

    testsupport::GlContext gl{1280, 720};
    World world;
    MenuManager* host = nullptr;
    std::shared_ptr<RenderTarget> first;
    std::shared_ptr<RenderTarget> screen;
    SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(DialogRender, TwoButtonAndStatusDialogsFullyOpenOverTheStoryPicture) {
    struct Shot {
        const char* name;
        const char* title;
        const char* summary;
        const char* yes;
        const char* no;
    };
    const Shot shots[] = {
        {"smpdialog_two_buttons", "ダウンロード",
         "必要なデータのダウンロードを行います: 約12MB\n(Wi-Fi環境下でのダウンロードを推奨します)",
         "はい", "いいえ"},
        {"smpdialog_status", "", "データ読み込み中…", "", ""},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        const std::vector<uint8_t> small = OpenAndShoot(s.title, s.summary, s.yes, s.no);
        ASSERT_EQ(small.size(), 320u * 180u * 4u);
        const testsupport::ImageMatch m =
            testsupport::CompareWithReference(s.name, 320, 180, small);
        EXPECT_TRUE(m.ok) << m.message;
    }
}

// Reference pictures of the pieces no script shows, drawn on an offscreen OpenGL ES context: a
// camera renders the interface canvas (or the world) into a 1280x720 target that is read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/startup/StoryState.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/VisualChoice.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"

using namespace platform;

namespace {

constexpr int kUiLayer = 5;

// Quarter size, each pixel the mean of its 4x4 block (glyph edges and driver rounding aside).
std::vector<uint8_t> Reduced(const std::vector<uint8_t>& p, int width, int height) {
    const int w = width / 4, h = height / 4;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        sum += p[((static_cast<size_t>(y) * 4 + dy) * width + x * 4 + dx) * 4 + c];
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / 16);
            }
    return out;
}

// A sprite of one colour, with a lighter frame so that its edges show.
std::shared_ptr<Sprite> Swatch(int w, int h, Color32 fill, Color32 frame, float ppu = 100) {
    auto texture = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture->SetPixel(x, y, (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) ? frame : fill);
    texture->Apply();
    return Sprite::Create(texture, ppu);
}

class ExtrasRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context";
        state.RegisterRecords({.readSaves = false, .loadTables = false});
        screen = RenderTarget::Create(1280, 720);
        SceneObject* camObject = SceneObject::Create("MainCamera");
        camObject->SetLocalPosition({0, 0, -10});
        camera = camObject->AddComponent<Camera>();
        camera->SetTargetTexture(screen);
        camera->SetOrthographicSize(360);
        camera->SetBackgroundColor(Color{0.2f, 0.22f, 0.25f, 1});
        canvas = SceneObject::Create("Canvas");
        canvas->SetLayer(kUiLayer);
        RectTransform::Ensure(canvas);
        auto* c = canvas->AddComponent<Canvas>();
        c->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        c->SetWorldCamera(camera);
    }
    void TearDown() override { ChoiceMenuManager::selectWait = false; }

    void ExpectMatches(const std::string& name) {
        const std::vector<uint8_t> small = Reduced(screen->ReadPixels(), 1280, 720);
        const testsupport::ImageMatch m = testsupport::CompareWithReference(name, 320, 180, small);
        EXPECT_TRUE(m.ok) << m.message;
    }

    testsupport::GlContext gl{1280, 720};
    // The state goes after the world.
    StoryState state;
    World world;
    std::shared_ptr<RenderTarget> screen;
    Camera* camera = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(ExtrasRender, VisualChoiceWithItsPreview) {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* choice = Template::Load("VisualChoice").Instantiate<VisualChoice>(canvas);
    ASSERT_NE(choice, nullptr);
    choice->choiceDatas.resize(3);
    const char* texts[] = {"今夜、ひとりで丘へ行ってみる", "まずはハルに相談してみる",
                           "今日はもう休む"};
    for (size_t i = 0; i < 3; ++i) {
        choice->choiceDatas[i].choiceText = texts[i];
        choice->choiceDatas[i].summaryText = "星見の丘へ続く道。\n十年前の約束を確かめに。";
    }
    choice->choiceDatas[0].summaryImage =
        Swatch(160, 90, Color32{40, 70, 150, 255}, Color32{230, 230, 250, 255});
    world.StepFrames(2);
    EventSystem::Current()->SetSelectedGameObject(choice->choiceButtons[0]->Owner());
    world.StepFrames(30);
    ExpectMatches("visualchoice_preview");
}

}  // namespace

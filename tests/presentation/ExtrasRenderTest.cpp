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
#include "platform/render/CommandList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/MySpriteRenderer.h"
#include "presentation/NumInput.h"
#include "presentation/VisualChoice.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"

using namespace platform;

namespace {

// The whole 1280x720 screen at quarter size, as the references are stored.
std::vector<uint8_t> Quarter(const std::vector<uint8_t>& pixels) {
    int w = 0, h = 0;
    return testsupport::QuarterSize(pixels, 1280, 720, w, h);
}

constexpr int kUiLayer = 5;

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
        const std::vector<uint8_t> small = Quarter(screen->ReadPixels());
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

// A character of three layers on the world: a red body, green eyes over its face and a blue
// mouth that also overlaps the eyes. One unit is one pixel.
class LayeredSprite : public ExtrasRender {
protected:
    MySpriteRenderer* Make(bool withBase = true) {
        SceneObject* o = SceneObject::Create("Character");
        o->SetActive(false);
        auto* r = o->AddComponent<MySpriteRenderer>();
        r->firstPass = Material::Create("Sprites/LayerBase");
        r->secondPass = Material::Create("Sprites/LayerOver");
        r->lastPass = Material::Create("Sprites/LayerFinal");
        if (withBase) r->baseSprite = Swatch(200, 300, {200, 40, 40, 255}, {250, 200, 200, 255}, 1);
        r->additionalSprites = {Swatch(200, 300, {0, 0, 0, 0}, {0, 0, 0, 0}, 1),
                                Swatch(200, 300, {0, 0, 0, 0}, {0, 0, 0, 0}, 1)};
        // Eyes: a green band across the face; mouth: a blue block over part of it.
        Texture* eyes = r->additionalSprites[0]->GetTexture().get();
        Texture* mouth = r->additionalSprites[1]->GetTexture().get();
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 200; ++x) {
                if (y >= 180 && y < 220 && x >= 30 && x < 170)
                    eyes->SetPixel(x, y, {40, 200, 60, 255});
                if (y >= 150 && y < 200 && x >= 70 && x < 130)
                    mouth->SetPixel(x, y, {40, 60, 220, 255});
            }
        eyes->Apply();
        mouth->Apply();
        o->SetActive(true);
        return r;
    }
    // The pixel at a point of the world (the camera looks at the origin).
    testsupport::Pixel At(int x, int y) {
        return testsupport::At(screen->ReadPixels(), 1280, 640 + x, 360 + y);
    }
};

TEST_F(LayeredSprite, FadesAsOnePictureWithNoLayerShowingThroughAnother) {
    MySpriteRenderer* r = Make();
    r->alpha = 0.5f;
    world.StepFrames(2);
    EXPECT_EQ(r->Width(), 200);
    EXPECT_EQ(r->Height(), 300);
    // Where the mouth covers the eyes: half mouth, half background, no green or red.
    const testsupport::Pixel overlap = At(0, 40);
    EXPECT_NEAR(overlap.b, (220 + 64) / 2, 3);
    EXPECT_NEAR(overlap.g, (60 + 56) / 2, 3);
    EXPECT_NEAR(overlap.r, (40 + 51) / 2, 3);
    // The body alone, half faded.
    const testsupport::Pixel body = At(0, -80);
    EXPECT_NEAR(body.r, (200 + 51) / 2, 3);
    ExpectMatches("myspriterenderer_alpha_half");
}

TEST_F(LayeredSprite, DrawsNothingFromTheFrameAfterItIsSwitchedOffOrWithoutABase) {
    MySpriteRenderer* r = Make();
    world.Step();
    EXPECT_NEAR(At(0, -80).r, 200, 3);
    r->SetTotalEnabled(false);
    world.Step();
    EXPECT_EQ(r->CommandBuffer().Count(), 0u);
    EXPECT_NEAR(At(0, -80).r, 51, 2);

    SceneObject::DestroyImmediate(r->Owner());
    MySpriteRenderer* bare = Make(false);
    world.StepFrames(2);
    EXPECT_EQ(bare->Width(), 0);
    EXPECT_EQ(bare->Height(), 0);
    EXPECT_EQ(bare->CommandBuffer().Count(), 0u);
    EXPECT_NEAR(At(0, 40).b, 64, 2);  // no mouth without a body
}

TEST_F(LayeredSprite, ALargerLayerIsClippedToTheBasePicture) {
    MySpriteRenderer* r = Make();
    // A layer twice the body's size, opaque white all over.
    r->SetAdditionalSprite(Swatch(400, 600, {255, 255, 255, 255}, {255, 255, 255, 255}, 1), 1);
    world.StepFrames(2);
    EXPECT_EQ(At(0, 0).r, 255);
    EXPECT_EQ(At(95, 145).g, 255);
    // Just outside the body: the background, though the layer reaches there.
    const testsupport::Pixel outside = At(110, 0);
    EXPECT_NEAR(outside.r, 51, 2);
    EXPECT_NEAR(outside.b, 64, 2);
    EXPECT_NEAR(At(0, 160).g, 56, 2);
}

TEST_F(ExtrasRender, NumInputMidEntry) {
    auto* input = Template::Load("NumInput").Instantiate<NumInput>(canvas);
    ASSERT_NE(input, nullptr);
    input->Owner()->SetActive(false);
    world.Step();
    input->InitExtra();
    input->OnClickNumButton(1);
    input->OnClickNumButton(2);
    // Two digits entered; the third place stands at a frame where its cursor shows blank.
    world.StepFrames(4);
    EXPECT_EQ(input->digitDisplays[2]->GetSprite(), input->digitSpriteBase);
    ExpectMatches("numinput_mid_entry");
}

}  // namespace

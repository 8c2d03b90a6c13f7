// How a frame reaches the screen: through the story and composed targets, or, while those copies
// would change nothing, with the story cameras drawing straight onto the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/startup/ScreenPasses.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GlContext.h"
#include "support/RenderFixtures.h"

using namespace platform;
using testsupport::RenderFixtures;

namespace {

// The targets, the quads and the GL context share this size, so a copy maps pixel to pixel and
// whole frames can be compared exactly.
constexpr int W = 64, H = 48;
// A camera draws only its own layer, which MakeCamera turns into a mask: layer 8 gives 1 << 8 =
// 256. This keeps each quad out of the pictures of the other cameras.
constexpr int kStoryLayer = 0, kMenuLayer = 8, kScreenLayer = 9;

// The start-up's arrangement in small: a story camera and a sprite, the menu camera copying
// the story target through its quad into the composed target, the screen camera showing that.
struct Arrangement {
    // The depths 0, 10 and 20 set the drawing order, so a target is filled before the quad that
    // shows it is drawn. No ScreenPasses exists yet, which is why frames go through the targets
    // until Start() is called.
    Arrangement() {
        story = RenderTarget::Create(W, H);
        composed = RenderTarget::Create(W, H);
        storyCamera = MakeCamera("StoryCamera", story, kStoryLayer, 0);
        storyCamera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
        sprite = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        sprite->Owner()->SetLocalPosition({-8, 4, 0});
        sprite->SetSprite(Sprite::Create(RenderFixtures::Solid(20, 12, {250, 10, 30, 255}), 1.0f));
        menuCamera = MakeCamera("MenuCamera", composed, kMenuLayer, 10);
        storyQuad = MakeQuad("First", kMenuLayer, story);
        screenCamera = MakeCamera("ScreenCamera", nullptr, kScreenLayer, 20);
        screenQuad = MakeQuad("Second", kScreenLayer, composed);
    }

    // A null target means that the camera draws onto the screen itself.
    static Camera* MakeCamera(const char* name, std::shared_ptr<RenderTarget> target, int layer,
                              float depth) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLocalPosition({0, 0, -10});
        auto* camera = o->AddComponent<Camera>();
        camera->SetTargetTexture(std::move(target));
        // The orthographic size is half the height of the view: 24 for 48 pixels, so one world
        // unit covers one pixel.
        camera->SetOrthographicSize(H / 2.0f);
        camera->SetCullingMask(1 << layer);
        camera->SetDepth(depth);
        return camera;
    }

    static MeshRenderer* MakeQuad(const char* name, int layer,
                                  std::shared_ptr<RenderTarget> shows) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->SetLocalPosition({0, 0, 200});  // behind the menu canvases
        // Stretches the quad over the whole 64 x 48 view, leaving no border in the copy.
        o->SetLocalScale({static_cast<float>(W), static_cast<float>(H), 1});
        auto* quad = o->AddComponent<MeshRenderer>();
        // Each quad needs a material of its own, since the two show different textures; setting
        // the texture on the shared copy material would change both.
        auto material = Material::Create(DefaultMaterials::Copy()->GetShader());
        material->SetMainTexture(std::move(shows));
        quad->SetSharedMaterial(material);
        return quad;
    }

    // Returns a canvas with nothing in it, which by itself draws nothing; AddMenuMark puts a
    // graphic inside one.
    Canvas* MakeMenuCanvas() {
        SceneObject* o = SceneObject::Create("Menu");
        o->SetLayer(kMenuLayer);
        RectTransform::Ensure(o);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(menuCamera);
        return canvas;
    }

    // A small mark in the menu canvas's corner.
    void AddMenuMark() {
        SceneObject* mark = SceneObject::Create("Mark", MakeMenuCanvas()->Owner());
        // The menu camera's mask lets through this layer only, so the mark has to be on it to be
        // drawn.
        mark->SetLayer(kMenuLayer);
        auto* rect = RectTransform::Ensure(mark);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({4, 4});
        rect->SetAnchoredPosition({2, 2});
        mark->AddComponent<Image>();
    }

    // Kept apart from the constructor so that a test can first draw a frame through the targets,
    // as a reference for the straight one.
    void Start() {
        passes = std::make_unique<ScreenPasses>(story, composed, storyQuad, screenCamera,
                                                screenQuad);
    }

    // Members are built in this order and destroyed in reverse. The world therefore exists before
    // the constructor creates objects in it, and passes goes first, while the cameras and quads it
    // was given are still there.
    World world;
    std::shared_ptr<RenderTarget> story, composed;
    Camera* storyCamera = nullptr;
    Camera* menuCamera = nullptr;
    Camera* screenCamera = nullptr;
    SpriteRenderer* sprite = nullptr;
    MeshRenderer* storyQuad = nullptr;
    MeshRenderer* screenQuad = nullptr;
    std::unique_ptr<ScreenPasses> passes;
};

class ScreenPassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
        ASSERT_EQ(Screen::Width(), W);
    }
    static std::vector<uint8_t> ScreenPixels() {
        return Graphics::ReadScreenPixels({0, 0, W, H});
    }

    // Built before SetUp runs and destroyed after the test body, so the context outlasts an
    // Arrangement made in a test.
    testsupport::GlContext gl{W, H};
};

TEST_F(ScreenPassesTest, APlainStoryFrameGoesStraightToTheScreenWithTheSamePixels) {
    Arrangement a;
    a.world.Step();
    // The reference frame, drawn before Start() and so through both targets.
    const std::vector<uint8_t> throughTargets = ScreenPixels();
    const std::vector<uint8_t> storyBefore = a.story->ReadPixels();
    EXPECT_EQ(storyBefore, throughTargets) << "the two copies are exact";

    // An empty canvas on the menu camera (a dialog layer with nothing open) draws nothing.
    a.MakeMenuCanvas();
    a.Start();
    a.world.Step();
    EXPECT_TRUE(a.passes->CanDrawStraight());
    EXPECT_EQ(ScreenPixels(), throughTargets) << "the same frame drawn straight";
    // An unchanged screen could simply be the earlier frame left standing. Moving the sprite shows
    // that a new one was drawn, while the story target must still hold the old picture.
    a.sprite->Owner()->SetLocalPosition({10, -6, 0});
    a.world.Step();
    const std::vector<uint8_t> straight = ScreenPixels();
    EXPECT_NE(straight, throughTargets) << "the moved sprite is on the screen";
    EXPECT_EQ(a.story->ReadPixels(), storyBefore) << "the story target was not drawn";

    // Once something is drawn over the story the targets are used again, and hold this frame.
    a.AddMenuMark();
    a.world.Step();
    EXPECT_FALSE(a.passes->CanDrawStraight());
    // The sprite has not moved since the straight frame, so equal pixels here mean that the story
    // target was drawn in this very step; before it, the target still held the sprite at its first
    // place.
    EXPECT_EQ(a.story->ReadPixels(), straight);
    EXPECT_NE(ScreenPixels(), straight) << "the mark is drawn";
}

// Each of these needs the targets: something reads the story target or draws where the
// straight frame would not.
TEST_F(ScreenPassesTest, FramesThatNeedTheTargetsKeepThem) {
    // Each case changes one thing in a working arrangement. With depth 15, for example, the story
    // camera draws after the menu camera at 10, so the menu's copy would show the story of the
    // frame before. With the story target at 32 x 24, the copy has to enlarge it, which drawing
    // straight at 64 x 48 would not reproduce.
    const std::vector<std::pair<std::string, std::function<void(Arrangement&)>>> cases = {
        {"a menu graphic", [](Arrangement& a) { a.AddMenuMark(); }},
        {"a command list on the story camera",
         [](Arrangement& a) {
             // The list holds no commands; being attached to the camera is already enough to keep
             // the targets.
             a.storyCamera->AddCommandList(CameraEvent::AfterEverything,
                                           std::make_shared<CommandList>("blur"));
         }},
        {"a post-render callback on the screen camera",
         [](Arrangement& a) { a.screenCamera->AddPostRender([](Camera&) {}); }},
        {"a story camera that does not clear",
         [](Arrangement& a) { a.storyCamera->SetClearFlags(CameraClearFlags::Nothing); }},
        {"a story camera over part of its target",
         [](Arrangement& a) { a.storyCamera->SetViewportRect({0, 0, 0.5f, 1}); }},
        {"the story camera drawn after the menu camera",
         [](Arrangement& a) { a.storyCamera->SetDepth(15); }},
        {"another camera drawing onto the screen",
         [](Arrangement&) { Arrangement::MakeCamera("Overlay", nullptr, kStoryLayer, 5); }},
        {"the story quad hidden", [](Arrangement& a) { a.storyQuad->SetEnabled(false); }},
        {"a tinted story quad",
         [](Arrangement& a) {
             // A property block tints this quad while its material stays as it was, so looking at
             // the material alone would miss the change.
             MaterialPropertyBlock block;
             block.SetColor(Shader::PropertyToID("_Color"), {1, 0, 0, 1});
             a.storyQuad->SetPropertyBlock(block);
         }},
        {"a screen quad showing the story target",
         [](Arrangement& a) { a.screenQuad->SharedMaterial()->SetMainTexture(a.story); }},
        {"a story target of another size", [](Arrangement& a) { a.story->Resize(W / 2, H / 2); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        // Built anew for each case, so no change carries over into the next.
        Arrangement a;
        a.Start();
        a.world.Step();
        // Must hold before the change, or the false found afterwards would say nothing about what
        // caused it.
        ASSERT_TRUE(a.passes->CanDrawStraight());
        change(a);
        // The change is judged after another step, once a frame has been drawn with it.
        a.world.Step();
        EXPECT_FALSE(a.passes->CanDrawStraight());
    }
}

}  // namespace

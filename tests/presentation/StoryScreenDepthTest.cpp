#include <gtest/gtest.h>

#include <memory>

#include "StoryScreenFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"

using platform::Color32;
using testsupport::At;

namespace storyscreen {
namespace {

std::shared_ptr<platform::Sprite> Solid(int w, int h, Color32 c, platform::Vector2 pivot) {
    auto t = platform::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, c);
    t->SetFilterMode(platform::FilterMode::Point);
    // 10 pixels a unit: the layers' scale of 75 makes a 128 x 72 picture fill the screen.
    return platform::Sprite::Create(
        t, platform::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, 10);
}

// The story screen's cameras drawing into one small target, as into the screen.
class StoryScreenDepth : public StoryScreen {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
        bodies[101] = {1, 1, 1, 1};
        StoryScreen::SetUp();
        StoryAssets::Source s;
        s.loadPicture = [](int32_t id) {
            return Solid(128, 72, id == 1 ? Color32{0, 0, 255} : Color32{0, 255, 0}, {0.5f, 0.5f});
        };
        s.loadBody = [](int32_t) { return Solid(20, 70, {255, 255, 0}, {0.5f, 0}); };
        s.loadEye = s.loadMouth = [](int32_t, int32_t, int32_t, int32_t) { return nullptr; };
        s.loadParts = [](int32_t) { return nullptr; };
        s.personOfBody = [](int32_t) { return 1; };
        s.poseOfBody = s.sizeOfBody = s.armOfBody = [](int32_t) { return 1; };
        StoryAssets::SetSource(std::move(s));
        target = platform::RenderTarget::Create(160, 90);
        for (const char* name : {"MainCamera", "EffectCamera"})
            root->Find(name)->GetComponent<platform::Camera>()->SetTargetTexture(target);
        // Something of the movie's kind that stands between the background's two depths.
        auto* between =
            platform::SceneObject::Create("Movie")->AddComponent<platform::SpriteRenderer>();
        between->SetSprite(Solid(128, 72, {255, 0, 0}, {0.5f, 0.5f}));
        between->Owner()->SetLocalPosition({0, 0, 45});
        between->Owner()->SetLocalScale({75, 75, 1});
    }

    testsupport::Pixel Centre() {
        world.Step();
        return At(target->ReadPixels(), 160, 80, 45);
    }
    static bool Is(testsupport::Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8;
    }

    testsupport::GlContext gl{160, 90};
    std::shared_ptr<platform::RenderTarget> target;
};

TEST_F(StoryScreenDepth, LayersSortBackgroundPortraitsStillAndMask) {
    background->Show(0, 1);
    background->BringFront();  // z 40: in front of the z 45 layer
    EXPECT_TRUE(Is(Centre(), 0, 0, 255));
    background->BringBack();  // z 50: behind it
    EXPECT_TRUE(Is(Centre(), 255, 0, 0));
    background->BringFront();

    Person2::Show(101);
    Person2::Fade(0);
    EXPECT_TRUE(Is(Centre(), 255, 255, 0));  // a portrait stands over the background

    still->Show(0, 2);
    EXPECT_TRUE(Is(Centre(), 0, 255, 0));  // a still covers the portraits

    mask->Mode(Mask2::AdvMask::White);
    mask->Show(0, true, nullptr);
    EXPECT_TRUE(Is(Centre(), 255, 255, 255));  // the mask covers everything
}

}  // namespace
}  // namespace storyscreen

// The camera blur and the menu glow on an offscreen OpenGL ES context, read back.

#include <gtest/gtest.h>

#include <memory>

#include "motion/Blur2.h"
#include "motion/Glow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Color32.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"

using namespace platform;
using testsupport::At;

namespace {

class ScreenEffects : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so without a context the test
    // fails here instead of drawing into nothing.
    void SetUp() override { ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context"; }

    // A 64x64 camera into its own target that sees a white square of 16 pixels in the middle
    // of black.
    Camera* MakeScene() {
        SceneObject* o = SceneObject::Create("Camera");
        o->SetLocalPosition({0, 0, -10});
        auto* cam = o->AddComponent<Camera>();
        cam->SetTargetTexture(RenderTarget::Create(64, 64));
        // Half the view height is 32 units, so 64 units fill 64 pixels and one unit is one pixel.
        // The 16-pixel sprite at one pixel per unit, centred on the origin, therefore covers
        // pixels 24 to 39.
        cam->SetOrthographicSize(32);
        cam->SetBackgroundColor(Color::Black());
        auto tex = Texture::Create(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                tex->SetPixel(x, y, Color32{255, 255, 255});
        tex->Apply();
        SceneObject::Create("Square")->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create(tex, 1.0f));
        return cam;
    }

    // Declared before the world, so the context is created first and destroyed last. Swapping the
    // two would tear down the world's objects after their GL context had gone.
    testsupport::GlContext gl{64, 64};
    World world;
};

}  // namespace

TEST_F(ScreenEffects, TheBlurSoftensTheStoryCameraOnlyWhileAttached) {
    Camera* cam = MakeScene();
    auto* blur = SceneObject::Create("Blur2")->AddComponent<Blur2>();
    blur->blurH = Material::Create("Effects/BlurH");
    blur->blurV = Material::Create("Effects/BlurV");
    blur->simple = Material::Create("Effects/BlurCopy");
    blur->simple2 = Material::Create("Effects/BlurCopy");
    blur->mainCam = cam;
    blur->first = cam->TargetTexture();
    blur->Setup();
    // Setup alone must not change the picture. This frame is drawn before the blur is attached and
    // serves as the baseline for the last comparison.
    world.Step();
    const auto sharp = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(At(sharp, 64, 22, 32).r, 0);  // just outside the square (24..39)
    EXPECT_EQ(At(sharp, 64, 32, 32).r, 255);

    blur->EnableAtMain();
    world.Step();
    const auto soft = cam->TargetTexture()->ReadPixels();
    // Light spreads out of the square and its middle stays bright; far corners stay dark.
    EXPECT_GT(At(soft, 64, 22, 32).r, 10);
    // The centre is bounded on both sides: it loses some light to the black around it, so it falls
    // below 255, but it must not wash out.
    EXPECT_GT(At(soft, 64, 32, 32).r, 150);
    EXPECT_LT(At(soft, 64, 32, 32).r, 255);
    EXPECT_EQ(At(soft, 64, 2, 2).r, 0);
    const auto match = testsupport::CompareWithReference("blur_square", 64, 64, soft);
    EXPECT_TRUE(match.ok) << match.message;

    blur->DisableAtMain();
    world.Step();
    // The whole image is compared, not a few pixels, so detaching has to leave no trace of the
    // blur.
    EXPECT_EQ(cam->TargetTexture()->ReadPixels(), sharp);
}

TEST_F(ScreenEffects, TheGlowAddsAHaloThroughItsTarget) {
    Camera* cam = MakeScene();
    // The glow sits on the camera's own object, whereas the blur lives on a separate object and
    // reaches the camera through mainCam.
    auto* glow = cam->Owner()->AddComponent<Glow>();
    glow->mat1 = Material::Create("Effects/Glow");
    glow->mat2 = Material::Create("Hidden/BlitCopy");
    glow->texture = RenderTarget::Create(64, 64);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    // Light is added on top of the picture, so the white centre stays at 255, where the blur would
    // dim it.
    EXPECT_EQ(At(px, 64, 32, 32).r, 255);
    EXPECT_GT(At(px, 64, 21, 32).r, 10) << "the halo reaches past the square";
    EXPECT_EQ(At(px, 64, 2, 2).r, 0);
    // The first pass went into the glow target.
    EXPECT_EQ(At(glow->texture->ReadPixels(), 64, 21, 32).r, At(px, 64, 21, 32).r);
    const auto match = testsupport::CompareWithReference("glow_square", 64, 64, px);
    EXPECT_TRUE(match.ok) << match.message;
}

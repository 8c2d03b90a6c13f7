/*
 * Checks that PictureCopy gives a full-screen filter image the story camera's picture as its
 * texture. Two cameras draw into one target: the story camera fills it with a plain colour, then
 * the effect camera draws the filter image on top. PictureCopy hooks a command list onto the story
 * camera while an image is shown, which the tests see in the target's middle pixel and in the list
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "motion/effects/PictureCopy.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/GlContext.h"
#include "support/RenderFixtures.h"

using namespace platform;

namespace {

constexpr int W = 64;
constexpr int H = 36;

// A story camera whose picture is a plain colour (its clear), and an effect camera over it
// with one full-screen filter image (a plain copy shader), as on the story screen.
class PictureCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
        story = MakeCamera("Story", 0);
        story->SetBackgroundColor({0.8f, 0.2f, 0.1f, 1});
        Camera* effects = MakeCamera("Effects", 1);
        // Both cameras share the target, so a clear here would wipe out the story's colour.
        effects->SetClearFlags(CameraClearFlags::Nothing);
        SceneObject* canvasObject = testsupport::RenderFixtures::MakeCanvas(effects);
        SceneObject* o = SceneObject::Create("Filter", canvasObject);
        o->AddComponent<RectTransform>()->SetSizeDelta({W, H});
        filter = o->AddComponent<RawImage>();
        filter->SetMaterial(Material::Create("UI/Default"));
    }

    Camera* MakeCamera(const char* name, float depth) {
        auto* camera = SceneObject::Create(name)->AddComponent<Camera>();
        camera->SetTargetTexture(target);
        // Half the height makes one unit one pixel, so the W by H filter covers the view.
        camera->SetOrthographicSize(H / 2.0f);
        camera->SetDepth(depth);
        return camera;
    }

    PictureCopy* AddCopy() {
        auto* copy = SceneObject::Create("PictureCopy")->AddComponent<PictureCopy>();
        copy->camera = story;
        copy->images.push_back(filter);
        return copy;
    }

    // The red channel in the middle of the target after a frame.
    int MiddleRed() {
        world.Step();
        const std::vector<uint8_t> pixels = target->ReadPixels();
        // Four bytes a pixel, row by row: (18 * 64 + 32) * 4 = 4736 is the red byte.
        return pixels[((H / 2) * W + W / 2) * 4];
    }

    testsupport::GlContext gl{W, H};
    World world;
    std::shared_ptr<RenderTarget> target = RenderTarget::Create(W, H);
    Camera* story = nullptr;
    RawImage* filter = nullptr;
};

TEST_F(PictureCopyTest, AShownFilterImageDrawsThePictureInsteadOfAWhiteSheet) {
    EXPECT_EQ(MiddleRed(), 255) << "without the copy the image is white";
    AddCopy();
    // One frame for the copy to be set up, before MiddleRed runs another and reads it. The
    // expected values are 0.8 * 255 = 204 and 0.2 * 255 = 51.
    world.Step();
    EXPECT_NEAR(MiddleRed(), 204, 2);
    EXPECT_NEAR(target->ReadPixels()[((H / 2) * W + W / 2) * 4 + 1], 51, 2);
}

TEST_F(PictureCopyTest, TheCameraCopiesOnlyWhileAnImageIsShown) {
    PictureCopy* copy = AddCopy();
    filter->SetEnabled(false);
    world.Step();
    EXPECT_TRUE(story->GetCommandLists(CameraEvent::AfterEverything).empty());
    filter->SetEnabled(true);
    world.Step();
    EXPECT_EQ(story->GetCommandLists(CameraEvent::AfterEverything).size(), 1u);
    EXPECT_EQ(filter->GetTexture(), copy->Copy());
    // Hiding by the object's active state must count as well as the image's own switch.
    filter->Owner()->SetActive(false);
    world.Step();
    EXPECT_TRUE(story->GetCommandLists(CameraEvent::AfterEverything).empty());
    filter->Owner()->SetActive(true);
    copy->SetEnabled(false);
    EXPECT_TRUE(story->GetCommandLists(CameraEvent::AfterEverything).empty());
}

}  // namespace

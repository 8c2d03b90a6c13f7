/*
 * Checks how save thumbnails are made: the crop to 16:9, the file name of each slot, the single
 * instance, and the copy of the screen into a 320 x 180 picture. SetFirstTexture names the source,
 * TakePicture asks for a copy, a World step carries it out and ObtainTexture hands over the image,
 * so the last test calls them in that order. The tests that draw need a GL context.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "content/SaveDataIO.h"
#include "content/SaveDataScreenShot.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/RgbImage.h"
#include "platform/render/Color32.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "support/GlContext.h"

TEST(SaveDataScreenShot, CropKeepsTheMiddleSixteenByNine) {
    struct Case {
        int width;
        int height;
        float scaleX, scaleY, offsetX, offsetY;
    };
    // The scale is the share of the screen that is kept, and the offset is where it begins, (1 -
    // scale) / 2. For 2400 x 1080 the kept width is 1080 * 16 / 9 = 1920, so the scale is 1920 /
    // 2400 = 0.8 and the offset 0.1. For 1080 x 1920 the kept height is 1080 * 9 / 16 = 607.5, and
    // 607.5 / 1920 = 0.31640625.
    const Case cases[] = {
        {1920, 1080, 1.0f, 1.0f, 0.0f, 0.0f},
        {1280, 720, 1.0f, 1.0f, 0.0f, 0.0f},
        {2400, 1080, 0.8f, 1.0f, 0.1f, 0.0f},    // wider: bands cut left and right
        {1024, 768, 1.0f, 0.75f, 0.0f, 0.125f},  // taller: bands cut top and bottom
        {1080, 1920, 1.0f, 0.31640625f, 0.0f, 0.341796875f},
    };
    for (const Case& c : cases) {
        const SaveDataScreenShot::Crop crop = SaveDataScreenShot::CropFor(c.width, c.height);
        EXPECT_FLOAT_EQ(crop.scale.x, c.scaleX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(crop.scale.y, c.scaleY) << c.width << "x" << c.height;
        // Uses a fixed tolerance because a difference of rounded values can miss 0 or 0.1 by more
        // than EXPECT_FLOAT_EQ's few last-place units.
        EXPECT_NEAR(crop.offset.x, c.offsetX, 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(crop.offset.y, c.offsetY, 1e-6) << c.width << "x" << c.height;
    }
}

TEST(SaveDataScreenShot, ThumbnailFilesAreNamedBySlot) {
    EXPECT_EQ(SaveDataIO::ScreenShotName(0), "ss00");
    EXPECT_EQ(SaveDataIO::ScreenShotName(5), "ss05");
    EXPECT_EQ(SaveDataIO::ScreenShotName(42), "ss42");
    EXPECT_EQ(SaveDataIO::ScreenShotName(99), "ss99");
    // Names have exactly two digits, so slot 99 is the last that has one.
    EXPECT_THROW(SaveDataIO::ScreenShotName(100), std::out_of_range);
}

TEST(SaveDataScreenShot, ASecondInstanceRemovesItsOwnObject) {
    platform::World world;
    auto* firstObject = platform::SceneObject::Create("ScreenShot");
    auto* first = firstObject->AddComponent<SaveDataScreenShot>();
    // Read again after the object has been destroyed, so it is held in a Ref, which then tests
    // false; a plain pointer would dangle.
    platform::Ref<platform::SceneObject> secondObject =
        platform::SceneObject::Create("ScreenShot2");
    secondObject->AddComponent<SaveDataScreenShot>();
    world.Step();
    world.Step();
    EXPECT_EQ(SaveDataScreenShot::instance, first);
    EXPECT_EQ(SaveDataScreenShot::Width(), 320);
    EXPECT_EQ(SaveDataScreenShot::Height(), 180);
    EXPECT_FALSE(secondObject) << "the duplicate's object is gone";
    platform::SceneObject::Destroy(firstObject);
    world.Step();
    // Destroying the owner has to clear the static pointer too, or a component in a later test
    // would find the place taken.
    EXPECT_EQ(SaveDataScreenShot::instance, nullptr);
}

namespace {

// A screen picture of `cols` x `rows` cells (bottom-up) made into a render target of the
// screen's size: the cell colour comes from `cell(x, y)`.
std::shared_ptr<platform::RenderTarget> ScreenPicture(
    int width, int height, int cols, int rows,
    const std::function<platform::Color32(int, int)>& cell) {
    // One texel stands for one cell; the blit stretches the small texture over the whole target.
    auto tex = platform::Texture::Create(cols, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            tex->SetPixel(x, y, cell(x, y));
    // Keeps the cell edges hard when enlarged; smooth filtering would mix the colours of
    // neighbouring cells.
    tex->SetFilterMode(platform::FilterMode::Point);
    tex->Apply();
    auto target = platform::RenderTarget::Create(width, height);
    platform::Graphics::Blit(tex, target.get());
    return target;
}

}  // namespace

TEST(SaveDataScreenShot, TwoPicturesInOneFrameGiveOneCopy) {
    // Declared before the world and so destroyed after it, which keeps the context alive while the
    // world's objects go.
    testsupport::GlContext gl{64, 64};
    ASSERT_TRUE(gl.Ok());
    platform::World world;
    auto* shot = platform::SceneObject::Create("ScreenShot")->AddComponent<SaveDataScreenShot>();
    // Starts idle: stepping makes no copy until TakePicture asks for one, and the component is
    // disabled again once the copy is made.
    shot->SetEnabled(false);
    world.Step();
    SaveDataScreenShot::SetFirstTexture(platform::RenderTarget::Create(64, 36));
    SaveDataScreenShot::SetFirstTexture(nullptr);  // keeps the target
    ASSERT_NE(SaveDataScreenShot::First(), nullptr);
    world.Step();
    EXPECT_EQ(shot->CopyCount(), 0) << "no copy before the first TakePicture";
    SaveDataScreenShot::TakePicture();
    SaveDataScreenShot::TakePicture();
    // Both requests fall before this step, so one copy answers them.
    world.Step();
    EXPECT_EQ(shot->CopyCount(), 1);
    EXPECT_FALSE(shot->Enabled());
    world.Step();
    EXPECT_EQ(shot->CopyCount(), 1);
    SaveDataScreenShot::TakePicture();
    world.Step();
    EXPECT_EQ(shot->CopyCount(), 2);
}

TEST(SaveDataScreenShot, ObtainTextureKeepsTheMiddleSixteenByNine) {
    testsupport::GlContext gl{64, 64};
    ASSERT_TRUE(gl.Ok());
    const platform::Color32 red{255, 0, 0}, blue{0, 0, 255}, light{128, 255, 128}, dark{0, 96, 0};
    struct Case {
        int width, height;
        // The screen in 10 x 8 cells: the bands the crop cuts are red and blue; the kept part
        // is light green in its upper half and dark green in its lower half.
        std::function<platform::Color32(int, int)> cell;
    };
    // The cells match the cut exactly. Ten columns over 2400 pixels are 240 wide, and the crop
    // removes (2400 - 1920) / 2 = 240 at each side; eight rows over 768 pixels are 96 high, and
    // the crop removes (768 - 576) / 2 = 96 at the top and the bottom.
    const Case cases[] = {
        {2400, 1080,  // 10% cut at each side
         [&](int x, int y) { return x == 0   ? red
                                    : x == 9 ? blue
                                             : (y >= 4 ? light : dark); }},
        {1024, 768,  // 12.5% cut at the top and the bottom
         [&](int, int y) { return y == 0   ? blue
                                  : y == 7 ? red
                                           : (y >= 4 ? light : dark); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        platform::World world;
        platform::Screen::SetSize(c.width, c.height);
        auto* shot =
            platform::SceneObject::Create("ScreenShot")->AddComponent<SaveDataScreenShot>();
        shot->SetEnabled(false);
        world.Step();
        SaveDataScreenShot::SetFirstTexture(ScreenPicture(c.width, c.height, 10, 8, c.cell));
        SaveDataScreenShot::TakePicture();
        world.Step();
        const std::shared_ptr<platform::RgbImage> image = SaveDataScreenShot::ObtainTexture();
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 320);
        ASSERT_EQ(image->height, 180);
        // Rows run from the top: the upper half light, the lower half dark, no band anywhere.
        for (const auto& [x, y, expected] :
             {std::tuple{2, 2, light}, std::tuple{317, 2, light}, std::tuple{160, 60, light},
              std::tuple{2, 177, dark}, std::tuple{317, 177, dark}, std::tuple{160, 120, dark}}) {
            // Four of the points lie two pixels in from the corners, where a band would show first
            // if the crop were off. Rows 60 and 120 lie on either side of the middle, row 90, so
            // an upside-down picture fails as well.
            const uint8_t* p = image->Pixel(x, y);
            EXPECT_NEAR(p[0], expected.r, 8) << x << "," << y;
            EXPECT_NEAR(p[1], expected.g, 8) << x << "," << y;
            EXPECT_NEAR(p[2], expected.b, 8) << x << "," << y;
        }
        // The next case adds its own component, which would count as the duplicate if this one
        // were still registered.
        platform::SceneObject::Destroy(shot->Owner());
        world.Step();
    }
    // The screen size outlives the loop's worlds, so it goes back to that of the context.
    platform::Screen::SetSize(64, 64);
}

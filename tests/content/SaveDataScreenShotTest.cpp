#include <gtest/gtest.h>

#include "content/SaveDataIO.h"
#include "content/SaveDataScreenShot.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

TEST(SaveDataScreenShot, CropKeepsTheMiddleSixteenByNine) {
    struct Case {
        int width;
        int height;
        float scaleX, scaleY, offsetX, offsetY;
    };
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
        EXPECT_NEAR(crop.offset.x, c.offsetX, 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(crop.offset.y, c.offsetY, 1e-6) << c.width << "x" << c.height;
    }
}

TEST(SaveDataScreenShot, ThumbnailFilesAreNamedBySlot) {
    EXPECT_EQ(SaveDataIO::ScreenShotName(0), "ss00");
    EXPECT_EQ(SaveDataIO::ScreenShotName(5), "ss05");
    EXPECT_EQ(SaveDataIO::ScreenShotName(42), "ss42");
    EXPECT_EQ(SaveDataIO::ScreenShotName(99), "ss99");
    EXPECT_THROW(SaveDataIO::ScreenShotName(100), std::out_of_range);
}

TEST(SaveDataScreenShot, ASecondInstanceRemovesItsOwnObject) {
    platform::World world;
    auto* firstObject = platform::SceneObject::Create("ScreenShot");
    auto* first = firstObject->AddComponent<SaveDataScreenShot>();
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
    EXPECT_EQ(SaveDataScreenShot::instance, nullptr);
}

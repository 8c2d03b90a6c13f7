// The help screen once its opening fade is over, drawn on an offscreen OpenGL ES context as the
// menu camera draws it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameComponents.h"
#include "menus/title/HelpMenu.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"

using namespace platform;

namespace {

// Quarter size, each pixel the mean of its 4x4 block.
std::vector<uint8_t> Reduced(const std::vector<uint8_t>& p, int width, int height) {
    // Integer division drops up to three rows or columns at the far edge when a side is not a
    // multiple of 4; 1280x720 gives 320x180 with nothing lost.
    const int w = width / 4, h = height / 4;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx)
                        sum += p[((static_cast<size_t>(y) * 4 + dy) * width + x * 4 + dx) * 4 + c];
                }
                // Sixteen bytes add up to at most 4080, so the sum needs the int; the division
                // truncates, so a sum of 47 gives 2.
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / 16);
            }
        }
    }
    return out;
}

TEST(HelpMenuRender, TheHelpPictureWithItsReturnButton) {
    // Declared first so that it is destroyed last: the render target and the world go away while
    // the context still exists.
    testsupport::GlContext gl{1280, 720};
    ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context";
    World world;
    GameComponents::Register();
    auto screen = RenderTarget::Create(1280, 720);
    SceneObject* cameraObject = SceneObject::Create("MenuCamera");
    cameraObject->SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetTargetTexture(screen);
    // 360 is half of the target's 720 rows.
    camera->SetOrthographicSize(360);
    auto* help = Template::Load(HelpMenu::TemplateName).Instantiate<HelpMenu>(nullptr);
    // The assertion ends the test here, because help is dereferenced on the next line.
    ASSERT_NE(help, nullptr);
    auto* canvas = help->Owner()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Reading the pixels before the fade has run out would compare a half-faded picture.
    world.StepFrames(20);
    const std::vector<uint8_t> small = Reduced(screen->ReadPixels(), 1280, 720);
    // 320 and 180 must agree with what Reduced() makes of 1280x720, a quarter of each side.
    const testsupport::ImageMatch m = testsupport::CompareWithReference("help_screen", 320, 180, small);
    EXPECT_TRUE(m.ok) << m.message;
}

}  // namespace

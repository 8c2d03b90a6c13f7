#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

using namespace platform;

namespace {

TEST(Application, HeadlessRunStepsItsFramesOnAnOffscreenContext) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto shot = std::filesystem::temp_directory_path() / "advplayer_app_test.png";
    std::filesystem::remove(shot);
    Application::Options o;
    o.headless = true;
    o.frames = 30;
    o.renderer = Application::Renderer::Gl;
    Application app(o);
    ASSERT_TRUE(app.Initialize());
    ASSERT_TRUE(app.HasGraphics()) << "CI renders through the offscreen driver";
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    app.ScreenshotAt(10, shot.string());
    int64_t lastFrame = 0;
    app.GetWorld().AddHook(World::Phase::PreUpdate, [&] { lastFrame = Time::FrameCount(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(lastFrame, 30);

    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
    EXPECT_EQ(px[0] + px[1] + px[2], 0) << "the empty design canvas is black";
    EXPECT_EQ(px[3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST(Application, NullRendererStillRunsTheWorldAndQuitEndsTheLoop) {
    Application::Options o;
    o.headless = true;
    o.renderer = Application::Renderer::Null;
    Application app(o);
    ASSERT_TRUE(app.Initialize());
    EXPECT_FALSE(app.HasGraphics());
    app.GetWorld().AddHook(World::Phase::Present, [&] {
        if (Time::FrameCount() == 5) app.Quit(3);
    });
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(Time::FrameCount(), 5);
}

}  // namespace

/*
 * Runs whole applications headless and checks the frame loop from outside: frame counts, exit
 * codes, a screenshot, hit-testing of clicks and the end by a signal. Tests that need a picture
 * ask for the Gl renderer on SDL's offscreen driver, the others take the Null renderer. Hooks are
 * added between Initialize and Run, and they watch the loop through state outside the application
 * object, such as Time, Screen and Input.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

TEST(Application, HeadlessRunStepsItsFramesOnAnOffscreenContext) {
    // The last argument 0 keeps a driver the environment already names. It has to be set before
    // Initialize, since SDL reads it when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const testsupport::TempFolder folder;
    const auto shot = std::filesystem::path(folder / "app_test.png");
    Application::Options o;
    o.headless = true;
    o.frames = 30;
    o.renderer = Application::Renderer::Gl;
    Application app(o);
    ASSERT_TRUE(app.Initialize());
    ASSERT_TRUE(app.HasGraphics()) << "CI renders through the offscreen driver";
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    // Asked for before Run and within the 30 frames, so the file is there once Run returns.
    app.ScreenshotAt(10, shot.string());
    int64_t lastFrame = 0;
    app.GetWorld().AddHook(World::Phase::PreUpdate, [&] { lastFrame = Time::FrameCount(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(lastFrame, 30);

    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    // On a little-endian machine this format lies in memory as R, G, B, A, whatever format the PNG
    // was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    // The middle pixel: 360 rows of pitch bytes, which may include padding, then 640 pixels of 4
    // bytes.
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
        // No frame limit is set here, so Quit has to end the loop. The count still being 5 after
        // Run shows that no sixth frame began.
        if (Time::FrameCount() == 5) app.Quit(3);
    });
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(Time::FrameCount(), 5);
}

// Mouse events of the window reach hit-testing at the place they were made, whatever size the
// window has: a click in the top left quarter hits a box drawn there, not its mirror image.
TEST(Application, ClicksOfTheWindowHitWhatIsDrawnThereAtEverySize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Application::Options o;
    o.headless = true;
    // Each Run steps a single frame, so the test can change something, run, and look at the
    // result.
    o.frames = 1;
    o.renderer = Application::Renderer::Gl;
    Application app(o);
    ASSERT_TRUE(app.Initialize());
    ASSERT_TRUE(app.HasGraphics());
    SDL_Window* window = SDL_GetWindowFromID(app.GetWindow()->Id());
    ASSERT_NE(window, nullptr);
    Input::Pointer().SetPresent(true);

    SceneObject* canvasObject = SceneObject::Create("Canvas");
    RectTransform::Ensure(canvasObject);
    canvasObject->AddComponent<Canvas>();
    auto* raycaster = canvasObject->AddComponent<GraphicRaycaster>();
    SceneObject* box = SceneObject::Create("TopLeft", canvasObject);
    auto* rect = box->AddComponent<RectTransform>();
    box->AddComponent<Image>();

    struct Size {
        int w, h;
    };
    // The second size is taller than wide, so a height left over from the first one would show.
    for (const Size size : {Size{1280, 720}, Size{700, 900}}) {
        SCOPED_TRACE(size.w);
        SDL_SetWindowSize(window, size.w, size.h);
        app.Run();  // one frame: the new size is seen, the canvas lays out and draws
        ASSERT_EQ(Screen::Width(), size.w);
        ASSERT_EQ(Screen::Height(), size.h);
        // The box fills the top left quarter of the canvas (centred on the canvas's middle).
        rect->SetSizeDelta({size.w / 2.0f, size.h / 2.0f});
        // Positions count from the canvas's middle with y upwards. At 1280x720 the box is 640x360
        // around (-320, 180), so it spans x -640 to 0 and y 0 to 360.
        box->SetLocalPosition({-size.w / 4.0f, size.h / 4.0f, 0});
        app.Run();

        struct Click {
            int x, y;  // window points, from the top left
            bool hits;
        };
        // At 1280x720 these are (320, 180) in the box, (320, 540) below it and (960, 180) beside
        // it. The second mirrors the first, so a flipped y would swap their results.
        for (const Click c : {Click{size.w / 4, size.h / 4, true}, Click{size.w / 4, size.h * 3 / 4, false},
                              Click{size.w * 3 / 4, size.h / 4, false}}) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = app.GetWindow()->Id();
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = c.x;
            e.button.y = c.y;
            // SDL copies the event into its queue, so e can be reused for the release.
            SDL_PushEvent(&e);
            e.type = SDL_MOUSEBUTTONUP;
            e.button.state = SDL_RELEASED;
            SDL_PushEvent(&e);
            app.Run();
            EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a click within one frame is kept";
            PointerEventData data(nullptr);
            data.position = Input::MousePosition();
            EXPECT_FLOAT_EQ(data.position.x, static_cast<float>(c.x));
            // Window y counts down and the input position counts up: 180 in a height of 720
            // becomes 540.
            EXPECT_FLOAT_EQ(data.position.y, static_cast<float>(size.h - c.y));
            std::vector<RaycastResult> hits;
            raycaster->Raycast(data, hits);
            EXPECT_EQ(!hits.empty(), c.hits) << c.x << "," << c.y;
            app.Run();
            EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "and let go in the next";
        }
    }
    SceneObject::DestroyImmediate(canvasObject);
    Input::Reset();
}

// SIGINT and SIGTERM end the frame loop after the frame in progress, also in headless runs
// without any frame limit, and Run returns as for any other end.
TEST(Application, StopSignalsEndTheLoopAfterTheFrame) {
    // Two different signals, so a number left from the first pass would fail the second.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Application::Options o;
        o.headless = true;
        o.renderer = Application::Renderer::Null;
        Application app(o);
        ASSERT_TRUE(app.Initialize());
        int64_t ran = 0;
        app.GetWorld().AddHook(World::Phase::Present, [&] {
            ++ran;
            // The handler runs before raise returns, in the middle of the third frame. That frame
            // still ends and no fourth one starts.
            if (ran == 3) std::raise(signal);
        });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(ran, 3);
        EXPECT_EQ(Application::StopSignal(), signal);
    }
    // The handlers are gone with the application.
    struct sigaction current {};
    // A null new action only reads the current one.
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

}  // namespace

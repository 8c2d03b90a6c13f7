#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

class Mixer;
class Window;
class World;

// The program's shell: SDL, the window with its OpenGL ES context, the input devices and the
// frame loop at a fixed 60 frames per second. Headless runs step frames as fast as they can on
// an offscreen context (or with no renderer at all) and stop after a given number of frames.
class Application {
public:
    enum class Renderer { Auto, Gl, Null };

    struct Options {
        std::string title = "advplayer";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool headless = false;
        int64_t frames = -1;  // stop after this many frames; -1 runs until the window closes
        Renderer renderer = Renderer::Auto;
    };

    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // Starts SDL, makes the window and the world. False when nothing can run.
    bool Initialize();
    // Runs frames until the window closes, Quit is called or the frame count is reached.
    int Run();
    void Quit(int exitCode = 0);

    World& GetWorld() { return *world_; }
    Mixer& GetMixer() { return *mixer_; }
    Window* GetWindow() { return window_.get(); }
    bool HasGraphics() const { return window_ != nullptr; }
    bool HasFocus() const { return focus_; }
    bool IsHeadless() const { return options_.headless; }
    const Options& GetOptions() const { return options_; }

    // The SIGINT or SIGTERM that asked the run to stop, 0 while none has come. The frame loop
    // ends after the frame in progress when one comes, and Run returns the exit code as usual.
    static int StopSignal();

    // While the game loads and shows nothing but its loading picture, frames follow each other
    // after a rest of a millisecond instead of waiting for the next tick: loading takes about as
    // long as its work, not a frame period for every step that waits a frame. Frames still count
    // one by one, so nothing that counts frames changes; pacing resumes from the frame after
    // loading ends.
    void SetLoading(bool loading) { loading_ = loading; }
    bool IsLoading() const { return loading_; }

    // Writes the drawn frame to a PNG file at the end of the given frame.
    void ScreenshotAt(int64_t frame, std::string path);

private:
    void InstallStopSignals();
    bool StopRequested();
    void PollEvents();
    Vector2 PointerFromWindow(uint32_t windowId, int x, int y) const;
    void StartGamepads();
    void OpenGamepad(int deviceIndex);
    void ClearScreen();
    void TakeScreenshots();

    Options options_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Window> window_;
    void* gamepad_ = nullptr;
    bool running_ = false;
    bool focus_ = true;
    bool sdlStarted_ = false;
    bool signalsInstalled_ = false;
    bool gamepadsStarted_ = false;
    bool stopLogged_ = false;
    bool loading_ = false;
    int exitCode_ = 0;
    struct Shot {
        int64_t frame;
        std::string path;
    };
    std::vector<Shot> shots_;
    Application* previous_ = nullptr;
};

}  // namespace platform

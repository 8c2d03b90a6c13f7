#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// An SDL window with an OpenGL ES 3.0 context. Under SDL's offscreen video driver it is a
// context without any display, which is how headless runs and tests render.
class Window {
public:
    struct Options {
        std::string title = "advplayer";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool resizable = true;
        bool hidden = false;
    };

    // Returns nullptr (and logs why) when no window or context can be made.
    static std::unique_ptr<Window> Create(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size drawn into, in pixels: what the window really has on the screen.
    void DrawableSize(int& width, int& height) const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    // The size that the window's pointer positions are measured against: SDL's window size, or,
    // where DrawableSize takes the X server's size instead (a fullscreen switch that no window
    // manager carried out), that size, since the pointer moves over the real window.
    void PointSize(int& width, int& height) const;
    void MakeCurrent();
    void Swap();
    void SetFullscreen(bool fullscreen);
    uint32_t Id() const;
    // Whether the desktop may blank the screen or sleep while the program runs (SDL keeps it
    // awake by default). Nothing happens before video has been started.
    static void AllowScreenSaver(bool allow);
    bool IsOffscreen() const { return offscreen_; }

private:
    Window() = default;
    bool ServerSize(int& width, int& height) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

}  // namespace platform

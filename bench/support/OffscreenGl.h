#pragma once

#include <cstdlib>
#include <memory>

#include "platform/app/Window.h"
#include "platform/render/Graphics.h"

// A hidden window whose OpenGL ES context the renderer draws with. Headless machines get SDL's
// offscreen driver unless another one is asked for.
class OffscreenGl {
public:
    // False when the machine has no such context.
    static bool Open(std::unique_ptr<platform::Window>& window, int width, int height);
};

inline bool OffscreenGl::Open(std::unique_ptr<platform::Window>& window, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Window::Options o;
    o.hidden = true;
    o.width = width;
    o.height = height;
    window = platform::Window::Create(o);
    if (!window) return false;
    window->MakeCurrent();
    return platform::Graphics::UseGlDevice();
}

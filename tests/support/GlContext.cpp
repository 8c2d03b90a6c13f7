/*
 * Creates a hidden window, makes its context current and switches the renderer to it, then undoes
 * this in the destructor.
 */
#include "support/GlContext.h"

#include <cstdlib>

#include "platform/app/Window.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"

namespace testsupport {

GlContext::GlContext(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Window::Options o;
    o.title = "test";
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.resizable = false;
    window_ = platform::Window::Create(o);
    // ok_ stays false here, and the graphics device is left as it was.
    if (!window_) return;
    window_->MakeCurrent();
    platform::Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());
    ok_ = platform::Graphics::UseGlDevice();
}

GlContext::~GlContext() {
    // Objects that outlive the context must not call into it.
    platform::Graphics::UseNullDevice();
    window_.reset();
    // Goes back to a fixed 1280x720, not to the size set before the constructor ran.
    platform::Screen::SetSize(1280, 720);
}

}  // namespace testsupport

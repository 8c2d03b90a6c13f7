#include "platform/app/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstring>

#include "platform/core/Log.h"

// Last: the X11 headers that SDL_syswm.h brings define short macro names.
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace {

// The window's size as the X server has it. Without a window manager a fullscreen switch is
// never carried out, yet SDL takes the window for the display's size from then on: drawing at
// that size would put a screen-sized picture into the unchanged window. Looked up in the X
// library that SDL has loaded, so nothing more is linked.
bool X11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    using GetAttributes = int (*)(Display*, ::Window, XWindowAttributes*);
    static const auto get =
        reinterpret_cast<GetAttributes>(dlsym(RTLD_DEFAULT, "XGetWindowAttributes"));
    XWindowAttributes a{};
    if (!get || !get(info.info.x11.display, info.info.x11.window, &a)) return false;
    width = a.width;
    height = a.height;
    return width > 0 && height > 0;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace

namespace platform {

void Window::AllowScreenSaver(bool allow) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (allow) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

std::unique_ptr<Window> Window::Create(const Options& options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Video could not be started: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) {
        Log::Error(std::string("The window could not be made: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(std::string("No OpenGL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Frames are paced by the application's own clock; vsync would only add latency on top.
    SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

// The X server's size, where SDL's has gone wrong: on X11 the drawable has the window's size in
// pixels (no scaling there).
bool Window::ServerSize(int& width, int& height) const {
    int sw = 0, sh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &sw, &sh);
    SDL_GetWindowSize(window_, &ww, &wh);
    return !offscreen_ && sw == ww && sh == wh && X11WindowSize(window_, width, height);
}

void Window::DrawableSize(int& width, int& height) const {
    if (ServerSize(width, height)) return;
    width = height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::PointSize(int& width, int& height) const {
    if (ServerSize(width, height)) return;
    width = height = 0;
    SDL_GetWindowSize(window_, &width, &height);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    return h;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::Swap() {
    // The offscreen driver's swap neither shows nor flushes anything: without a flush the
    // driver keeps queueing every frame's commands and memory grows without bound.
    if (offscreen_) glFlush();
    SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace platform

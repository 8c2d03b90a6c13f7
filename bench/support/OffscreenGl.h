#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/app/Window.h"
#include "platform/render/Graphics.h"

// A hidden window whose OpenGL ES context the renderer draws with while the object lives; when
// it goes, the renderer is back on the null device. Headless machines get SDL's offscreen driver
// unless another one is asked for.
class OffscreenGl {
public:
    // A machine without such a context skips the benchmark, and Ok() is false.
    explicit OffscreenGl(benchmark::State& state, int width = 1280, int height = 720) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window::Options o;
        o.hidden = true;
        o.width = width;
        o.height = height;
        window_ = platform::Window::Create(o);
        if (window_) {
            window_->MakeCurrent();
            ok_ = platform::Graphics::UseGlDevice();
        }
        if (!ok_) state.SkipWithError("no OpenGL ES 3.0 context");
    }
    ~OffscreenGl() {
        if (ok_) platform::Graphics::UseNullDevice();
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool Ok() const { return ok_; }

    // For a benchmark that runs on either device: the context in `gl` when `useGl`, otherwise
    // the null device. False when the context is wanted and missing.
    static bool UseIf(bool useGl, std::optional<OffscreenGl>& gl, benchmark::State& state) {
        if (!useGl) {
            platform::Graphics::UseNullDevice();
            return true;
        }
        return gl.emplace(state).Ok();
    }

    // Waits for the driver's drawing outside the timing: it is not the frame's CPU cost.
    static void FinishUntimed(benchmark::State& state) {
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }

private:
    std::unique_ptr<platform::Window> window_;
    bool ok_ = false;
};

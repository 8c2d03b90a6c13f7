// A movie frame reaching the story screen: one 1280x720 RGBA picture uploaded into the movie's
// render target through the sink the movie player writes to, as happens for every picture of a
// playing movie. Reports the time of the upload with the driver's work finished.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/Window.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/video/RenderTargetSink.h"

using namespace platform;

namespace {

void BM_MovieFrameUploadGl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window::Options o;
    o.hidden = true;
    o.width = 64;
    o.height = 64;
    std::unique_ptr<Window> window = Window::Create(o);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    window->MakeCurrent();
    if (!Graphics::UseGlDevice()) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    {
        auto target = RenderTarget::Create(1280, 720);
        RenderTargetSink sink(target);
        std::vector<uint8_t> picture(1280 * 720 * 4);
        for (size_t i = 0; i < picture.size(); ++i)
            picture[i] = static_cast<uint8_t>(i * 7);
        for (auto _ : state) {
            sink.Upload(1280, 720, picture.data());
            glFinish();
        }
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.size()));
    }
    Graphics::UseNullDevice();
}
BENCHMARK(BM_MovieFrameUploadGl)->Unit(benchmark::kMicrosecond);

}  // namespace

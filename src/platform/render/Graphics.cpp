/*
 * Holds the one device that all drawing goes through and lets it be replaced or wrapped in a
 * FrameRecorder while the program runs. Install is the path by which a new backend takes over, and
 * it raises the epoch; Device calls it on first use if nobody has chosen. Frame-end and screen
 * calls go to the recorder when there is one, while Blit draws through DrawBatcher.
 */
#include "platform/render/Graphics.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/null/NullDevice.h"

namespace platform {
namespace {

// Never destroyed: textures held by statics may still release their handles at exit.
RenderDevice* gDevice = nullptr;
// Only a second pointer to the same object: gDevice is the one that gets deleted.
FrameRecorder* gRecorder = nullptr;  // gDevice itself when frames are recorded
bool gSkipRepeated = false;
bool gScreenKeepsFrame = false;
uint32_t gEpoch = 0;

bool GlContextIsCurrent() {
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext();
}

// Takes ownership of the device. Deleting an old recorder first draws what it still keeps and then
// frees the device behind it. A device that draws no pixels is never wrapped.
void Install(RenderDevice* device) {
    delete gDevice;
    gRecorder = nullptr;
    if (gSkipRepeated && device->DrawsPixels()) {
        gRecorder = new FrameRecorder(std::unique_ptr<RenderDevice>(device));
        gRecorder->SetScreenKeepsFrame(gScreenKeepsFrame);
        device = gRecorder;
    }
    gDevice = device;
    ++gEpoch;
}

}  // namespace

Graphics::FrameStats Graphics::last_;
Graphics::FrameStats Graphics::current_;

RenderDevice& Graphics::Device() {
    if (!gDevice) {
        if (GlContextIsCurrent()) {
            Install(new GlDevice());
        } else {
            Install(new NullDevice());
        }
    }
    return *gDevice;
}

uint32_t Graphics::Epoch() {
    // Makes sure a backend is installed, so the epoch returned is at least 1.
    Device();
    return gEpoch;
}

bool Graphics::UseGlDevice(const std::string& programCacheFolder) {
    if (!GlContextIsCurrent()) {
        Log::Error("No OpenGL ES context is current; drawing stays off");
        return false;
    }
    Install(new GlDevice(programCacheFolder));
    return true;
}

void Graphics::UseNullDevice() {
    Install(new NullDevice());
}

void Graphics::SkipRepeatedFrames(bool on) {
    gSkipRepeated = on;
    // If this is the first use, Install sees the flag and wraps the device itself, so the test for
    // gRecorder below prevents a second wrapping.
    RenderDevice& current = Device();
    if (on && !gRecorder && current.DrawsPixels()) {
        // The same device goes on behind the recorder: its handles stay valid.
        gRecorder = new FrameRecorder(std::unique_ptr<RenderDevice>(&current));
        gRecorder->SetScreenKeepsFrame(gScreenKeepsFrame);
        gDevice = gRecorder;
    } else if (!on && gRecorder) {
        // The device must be taken out before the recorder is deleted, or it would be destroyed
        // with it.
        gDevice = gRecorder->Release().release();
        delete gRecorder;
        gRecorder = nullptr;
    }
}

bool Graphics::PresentFrame() {
    return gRecorder ? gRecorder->EndFrame() : true;
}

void Graphics::SetScreenKeepsFrame(bool keeps) {
    // Remembered as well, for a recorder made later.
    gScreenKeepsFrame = keeps;
    if (gRecorder) gRecorder->SetScreenKeepsFrame(keeps);
}

void Graphics::ForgetShownFrame() {
    // Nothing to remember without a recorder: a new one starts with no valid shown frame.
    if (gRecorder) gRecorder->ForgetShownFrame();
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTarget* destination,
                    Material* material, Vector2 scale, Vector2 offset) {
    if (!material) material = DefaultMaterials::Copy();
    if (!material) return;
    DrawBatcher& batcher = DrawBatcher::Instance();
    const int w = destination ? destination->Width() : Screen::Width();
    const int h = destination ? destination->Height() : Screen::Height();
    // With an identity matrix the corners at -1 and 1 land on the edges of the viewport, so the
    // quad fills it.
    batcher.BeginPass(destination, {0, 0, w, h}, Matrix4::Identity());
    DrawKey key;
    key.material = material;
    key.texture = source ? source.get() : Texture::White().get();
    Vertex* v = batcher.AddQuads(key, 1);
    const float u0 = offset.x, v0 = offset.y, u1 = offset.x + scale.x, v1 = offset.y + scale.y;
    v[0] = {{-1, -1, 0}, Color32::White(), {u0, v0}};
    v[1] = {{-1, 1, 0}, Color32::White(), {u0, v1}};
    v[2] = {{1, 1, 0}, Color32::White(), {u1, v1}};
    v[3] = {{1, -1, 0}, Color32::White(), {u1, v0}};
    batcher.Flush();
}

std::vector<uint8_t> Graphics::ReadScreenPixels(RectInt rect) {
    // Four bytes per pixel: 800 x 600 takes 1920000 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(rect.width) * rect.height * 4);
    Device().ReadPixels(0, rect, out.data());
    return out;
}

void Graphics::EndFrame() {
    last_ = current_;
    current_ = {};
}

}  // namespace platform

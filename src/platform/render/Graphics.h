#pragma once

#include <string>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/RenderDevice.h"

namespace platform {

class Material;
class RenderTarget;
class Texture;

// The renderer's entry points that belong to no object: which backend draws, full-screen copies
// through a material, pixel read-back and the counters of the last frame.
//
// The backend is chosen once: UseGlDevice() on the current OpenGL ES context, UseNullDevice()
// for runs without one. When neither was called, the first use picks GL if a context is current
// (the application makes its window before the world) and null otherwise. Objects made under
// one backend re-create their device resources when another takes over, so tests may switch.
class Graphics {
public:
    struct FrameStats {
        int drawCalls = 0;  // indexed draws issued (or, on the null backend, that would be)
        int vertices = 0;   // vertices submitted
        int passes = 0;     // render target switches
        int cameras = 0;    // cameras rendered
    };

    static RenderDevice& Device();
    // Grows whenever the backend changes; device handles are valid only in their epoch.
    static uint32_t Epoch();
    // With a folder, the device keeps its linked programs there for later launches.
    static bool UseGlDevice(const std::string& programCacheFolder = {});
    static void UseNullDevice();
    static bool DrawsPixels() { return Device().DrawsPixels(); }

    // Frames that draw what the last shown frame drew are not drawn again (see FrameRecorder).
    // The application turns this on for its window; PresentFrame then ends each frame.
    static void SkipRepeatedFrames(bool on);
    // Ends the frame: true when it has been drawn and should be swapped to the screen. Without
    // SkipRepeatedFrames every frame is drawn as it comes and this is always true.
    static bool PresentFrame();
    // Whether the screen keeps the last frame shown (see FrameRecorder::SetScreenKeepsFrame).
    static void SetScreenKeepsFrame(bool keeps);
    // The screen lost the last shown frame (uncovered, resized): the next one is drawn.
    static void ForgetShownFrame();

    // Copies the source (a texture or render target; nullptr reads as white) into the
    // destination (nullptr: the screen) as one full-screen quad, through the material (nullptr:
    // a plain copy without blending). The source becomes the material's "_MainTex" for this
    // draw. Texture coordinates are uv * scale + offset, so scale (1, 0.5) with offset (0, 0.25)
    // stretches the middle half of the source over the whole destination.
    static void Blit(const std::shared_ptr<Texture>& source, RenderTarget* destination,
                     Material* material = nullptr, Vector2 scale = {1, 1}, Vector2 offset = {0, 0});
    // The screen's pixels (RGBA, rows bottom-up) within a rectangle.
    static std::vector<uint8_t> ReadScreenPixels(RectInt rect);

    static const FrameStats& LastFrame() { return last_; }
    static FrameStats& CurrentFrame() { return current_; }
    // Called by the render system when a frame has been drawn.
    static void EndFrame();

private:
    static FrameStats last_;
    static FrameStats current_;
};

}  // namespace platform

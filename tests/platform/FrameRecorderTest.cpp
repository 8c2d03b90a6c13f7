/*
 * Checks which device calls a FrameRecorder passes on, and when. The fixture's tests put it over a
 * device that writes its calls into a log, replay frames with small changes and read the log after
 * EndFrame. They cover skipped repeats, frames drawn early because something needs them, and
 * redraws limited to a damaged rectangle. They clear the log between frames to see the calls of
 * one frame alone. The last test goes through Graphics on a real GL context and compares the
 * pixels of a limited redraw with those of a full one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/math/Matrix4.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/Graphics.h"
#include "support/GlContext.h"

using namespace platform;

namespace {

// Notes what reaches the device, one word a call ("draw", "clear", "scissor x,y,w,h"...).
class NotingDevice final : public RenderDevice {
public:
    // Not owned: the log must outlive the device.
    std::vector<std::string>* log;
    explicit NotingDevice(std::vector<std::string>* l) : log(l) {}
    const char* Name() const override { return "noting"; }
    bool DrawsPixels() const override { return true; }
    // Handles are fixed numbers: 7 for a texture, 5 for a framebuffer, 3 for a program. The tests
    // pass the same numbers directly without creating anything first.
    uint32_t CreateTexture(int, int, TextureFormat, FilterMode, TextureWrapMode,
                           const uint8_t*) override {
        log->push_back("create");
        return 7;
    }
    void UpdateTexture(uint32_t, TextureFormat, int, int, int, int, const uint8_t*) override {
        log->push_back("update");
    }
    void SetSampling(uint32_t, FilterMode, TextureWrapMode) override {}
    void DestroyTexture(uint32_t) override { log->push_back("destroy"); }
    uint32_t CreateFramebuffer(uint32_t) override { return 5; }
    void DestroyFramebuffer(uint32_t) override {}
    uint32_t CreateProgram(std::string_view, std::string_view, std::string*) override { return 3; }
    void DestroyProgram(uint32_t) override {}
    std::vector<Uniform> ActiveUniforms(uint32_t) override { return {}; }
    void BindFramebuffer(uint32_t fb, RectInt) override { log->push_back("bind " + std::to_string(fb)); }
    void Clear(const Color&) override { log->push_back("clear"); }
    void UploadGeometry(const Vertex*, size_t n, const uint32_t*, size_t) override {
        log->push_back("upload " + std::to_string(n));
    }
    // The state calls below leave no word in the log, so tests that add up its size need to count
    // only the noted kinds.
    void UseProgram(uint32_t) override {}
    void SetUniformFloats(int, UniformType, const float*) override {}
    void SetUniformInt(int, int) override {}
    void BindTexture(int, uint32_t) override {}
    void SetBlend(const BlendState&) override {}
    void SetScissor(bool on, RectInt r) override {
        log->push_back(on ? "scissor " + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                                std::to_string(r.width) + "," + std::to_string(r.height)
                          : "scissor off");
    }
    // Noted as first index + index count, so "draw 6+6" is the second square of DrawFrame.
    void DrawIndexed(size_t first, size_t count) override {
        log->push_back("draw " + std::to_string(first) + "+" + std::to_string(count));
    }
    void ReadPixels(uint32_t, RectInt, uint8_t*) override { log->push_back("read"); }
};

class FrameRecording : public ::testing::Test {
protected:
    FrameRecording() : recorder(std::make_unique<NotingDevice>(&log)) {}

    // Two 10-pixel squares on a 100x100 screen (pixel coordinates through an orthographic
    // matrix), the second at (x, y); into framebuffer `target` when it is not 0. With
    // `together`, both squares are one draw onto the screen.
    void DrawFrame(float x, float y, uint32_t target = 0, float size = 10, bool together = false) {
        // Equal arguments give the same calls in the same order, which is what makes two frames
        // count as repeats.
        recorder.BindFramebuffer(0, {0, 0, 100, 100});
        recorder.SetScissor(false, {});
        recorder.Clear({0, 0, 0, 1});
        const Matrix4 m = Matrix4::Ortho(0, 100, 0, 100, -1, 1);
        // Corners 0 to 3 never move; 4 to 7 are the square placed by the arguments.
        const Vector3 corners[8] = {{10, 10, 0}, {10, 20, 0}, {20, 20, 0}, {20, 10, 0},
                                    {x, y, 0},   {x, y + size, 0}, {x + size, y + size, 0},
                                    {x + size, y, 0}};
        Vertex v[8];
        for (int i = 0; i < 8; ++i)
            v[i].position = corners[i];
        // Two triangles a square: indices 0 to 5 draw the fixed one and 6 to 11 the movable one.
        const uint32_t idx[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
        recorder.UploadGeometry(v, 8, idx, 12);
        recorder.UseProgram(3);
        recorder.SetUniformFloats(0, RenderDevice::UniformType::Mat4, m.m.data());
        // Returns before the second bind, so `target` has no effect on a combined draw.
        if (together) {
            recorder.DrawIndexed(0, 12);
            return;
        }
        recorder.DrawIndexed(0, 6);
        recorder.BindFramebuffer(target, {0, 0, 100, 100});
        recorder.DrawIndexed(6, 6);
    }
    // Matches by prefix: rfind with position 0 looks only at the start of the entry. "draw" counts
    // every draw, and "scissor " with its space counts both rectangles and "scissor off".
    int Count(const std::string& word) const {
        int n = 0;
        for (const std::string& l : log)
            n += l.rfind(word, 0) == 0;
        return n;
    }

    // Declared before the recorder so that it is built first and destroyed last; the device inside
    // the recorder keeps a pointer to it.
    std::vector<std::string> log;
    FrameRecorder recorder;
};

TEST_F(FrameRecording, AFrameThatRepeatsTheShownOneIsNotDrawn) {
    DrawFrame(50, 50);
    EXPECT_TRUE(log.empty()) << "kept until the frame ends";
    EXPECT_TRUE(recorder.EndFrame());
    EXPECT_EQ(Count("draw"), 2);
    log.clear();
    DrawFrame(50, 50);
    EXPECT_FALSE(recorder.EndFrame());
    EXPECT_TRUE(log.empty());
    // Moved, on a screen that does not keep its frame: drawn whole.
    DrawFrame(60, 50);
    EXPECT_TRUE(recorder.EndFrame());
    EXPECT_EQ(Count("draw"), 2);
    EXPECT_EQ(Count("clear"), 1);
    EXPECT_EQ(Count("scissor off"), 1);
    // The 1 is the single "scissor off". The sum leaves no room for any other noted call, such as
    // a scissor rectangle or a read.
    EXPECT_EQ(log.size(), Count("bind") + Count("clear") + Count("upload") + Count("draw") + 1u);
    // Forgotten (the window was uncovered): the same frame is drawn again.
    log.clear();
    recorder.ForgetShownFrame();
    DrawFrame(60, 50);
    EXPECT_TRUE(recorder.EndFrame());
    EXPECT_EQ(Count("draw"), 2);
}

TEST_F(FrameRecording, ResourceChangesShowTheirFrameAndTheNext) {
    DrawFrame(50, 50);
    recorder.EndFrame();
    log.clear();
    // The frame's own calls repeat exactly, but the texture's contents may have changed, so equal
    // calls no longer prove equal pixels.
    recorder.UpdateTexture(7, TextureFormat::RGBA32, 0, 0, 1, 1, nullptr);
    DrawFrame(50, 50);
    EXPECT_TRUE(recorder.EndFrame());
    DrawFrame(50, 50);
    EXPECT_TRUE(recorder.EndFrame()) << "the frame after a change is drawn as well";
    DrawFrame(50, 50);
    EXPECT_FALSE(recorder.EndFrame());
    // Creating a texture counts as a change too, even though the frame does not use it.
    recorder.CreateTexture(4, 4, TextureFormat::RGBA32, FilterMode::Point, TextureWrapMode::Clamp,
                           nullptr);
    DrawFrame(50, 50);
    EXPECT_TRUE(recorder.EndFrame());
}

TEST_F(FrameRecording, WhatMustSeeTheFrameSoFarGetsItDrawnFirst) {
    DrawFrame(50, 50);
    recorder.EndFrame();
    // The unary plus turns each lambda into a function pointer. Without it the three would have
    // different types and could not share one list.
    for (auto call : {+[](FrameRecorder& r) {
                          uint8_t px[4];
                          r.ReadPixels(0, {0, 0, 1, 1}, px);
                      },
                      +[](FrameRecorder& r) {
                          r.UpdateTexture(7, TextureFormat::RGBA32, 0, 0, 1, 1, nullptr);
                      },
                      +[](FrameRecorder& r) { r.DestroyTexture(7); }}) {
        log.clear();
        // The same frame as the one shown, which would be skipped at its end if nothing asked for
        // it earlier.
        DrawFrame(50, 50);
        call(recorder);
        // Guards the back() below, which is undefined on an empty log.
        ASSERT_EQ(log.size() >= 2, true);
        EXPECT_EQ(Count("draw"), 2) << "the kept draws come first";
        // A reference into the log, valid only until the next noted call: the Clear below appends
        // an entry and may move the storage.
        const std::string& last = log.back();
        EXPECT_TRUE(last == "read" || last == "update" || last == "destroy") << last;
        // The rest of the frame goes straight on, and the frame is shown.
        recorder.Clear({0, 0, 0, 0});
        EXPECT_EQ(log.back(), "clear");
        EXPECT_TRUE(recorder.EndFrame());
    }
}

TEST_F(FrameRecording, OnAScreenThatKeepsItsFrameOnlyTheMovedRectangleIsDrawnAgain) {
    recorder.SetScreenKeepsFrame(true);
    DrawFrame(50, 50);
    recorder.EndFrame();
    log.clear();
    // Old and new squares together span x 50..70 and y 50..65. Two pixels more on each side give
    // 48..72 and 48..67, a rectangle of 24 by 19 at 48,48.
    DrawFrame(60, 55);
    EXPECT_TRUE(recorder.EndFrame());
    // The old square (50..60) and the new one (60..70, 55..65), two pixels around.
    EXPECT_EQ(Count("scissor 48,48,24,19"), 3) << ::testing::PrintToString(log);
    EXPECT_EQ(Count("scissor off"), 1);
    // The square that stayed (10..20) lies outside: only the moved one is drawn again.
    EXPECT_EQ(Count("draw"), 1);
    EXPECT_EQ(Count("draw 6+6"), 1);
    // The clear is still sent, but in GL the scissor confines it, so pixels outside the rectangle
    // keep the earlier frame.
    EXPECT_EQ(Count("clear"), 1);

    // One draw of both squares, of which only the second moved: the damage is the moved
    // square's, not the whole draw's.
    DrawFrame(50, 50, 0, 10, true);
    // Makes the combined form the shown frame, so that the comparison below sees a moved square
    // and not a different set of calls.
    recorder.EndFrame();
    DrawFrame(50, 50, 0, 10, true);
    recorder.EndFrame();
    log.clear();
    // The squares span x 50..62 and y 50..60; with the margin that is 48..64 by 48..62, so 16 by
    // 14.
    DrawFrame(52, 50, 0, 10, true);
    EXPECT_TRUE(recorder.EndFrame());
    EXPECT_EQ(Count("scissor 48,48,16,14"), 2) << ::testing::PrintToString(log);
    // Of the draw, only the triangles that reach the damage are drawn again.
    EXPECT_EQ(Count("draw"), 1);
    // Recorded as one draw of indices 0 to 11, sent on as only the last six.
    EXPECT_EQ(Count("draw 6+6"), 1);

    // Frames that are drawn whole although the screen keeps its contents. In the second case the
    // old and new squares cover x 10..100 and y 10..90, which is 7200 of the 10000 pixels.
    struct Case {
        const char* what;
        uint32_t target;
        float size;
    };
    for (const Case c : {Case{"into a target", 5, 10}, Case{"most of the screen", 0, 80}}) {
        SCOPED_TRACE(c.what);
        DrawFrame(10, 10, c.target, c.size);
        recorder.EndFrame();
        log.clear();
        DrawFrame(20, 10, c.target, c.size);
        EXPECT_TRUE(recorder.EndFrame());
        EXPECT_EQ(Count("scissor off"), 1) << "drawn whole: " << ::testing::PrintToString(log);
        // This prefix matches "scissor off" as well, so a count of one means that no rectangle was
        // set.
        EXPECT_EQ(Count("scissor "), 1);
    }
}

// On the offscreen driver's screen, which keeps its frame: a frame drawn again only within
// the moved rectangle has the very pixels of the same frame drawn whole.
TEST(FrameRecordingOnGl, TheMovedRectangleRedrawnGivesTheWholeFramesPixels) {
    testsupport::GlContext gl{128, 128};
    ASSERT_TRUE(gl.Ok());
    Graphics::UseGlDevice();
    Graphics::SkipRepeatedFrames(true);
    // Draws three squares, the middle one starting at x, and returns whether the frame was shown.
    // `keeps` chooses between a redraw of the damage and a whole one.
    auto frame = [](float x, bool keeps) {
        Graphics::SetScreenKeepsFrame(keeps);
        DrawBatcher& b = DrawBatcher::Instance();
        b.BeginPass(nullptr, {0, 0, 128, 128}, Matrix4::Ortho(0, 128, 0, 128, -1, 1));
        b.Clear({0.1f, 0.2f, 0.3f, 1});
        DrawKey key;
        key.material = DefaultMaterials::VertexColor();
        // Two colours are partly transparent, and the middle square overlaps its neighbours once
        // it has moved to 41.5. Where blending applies, a square drawn twice or in another order
        // would change those pixels.
        const Color32 colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 200}};
        const float xs[3] = {8, x, 70};
        for (int i = 0; i < 3; ++i) {
            Vertex* v = b.AddQuads(key, 1);
            const float x0 = xs[i], y0 = 20.0f + 25 * i, x1 = x0 + 40, y1 = y0 + 40;
            v[0] = {{x0, y0, 0}, colours[i], {0, 0}};
            v[1] = {{x0, y1, 0}, colours[i], {0, 1}};
            v[2] = {{x1, y1, 0}, colours[i], {1, 1}};
            v[3] = {{x1, y0, 0}, colours[i], {1, 0}};
        }
        // Hands the batched quads on before the frame is presented; they belong to this frame.
        b.Flush();
        const bool shown = Graphics::PresentFrame();
        // A skipped frame drew nothing new, so the buffers are swapped only after one that was
        // shown.
        if (shown) SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
        return shown;
    };
    ASSERT_NE(DefaultMaterials::VertexColor(), nullptr);
    EXPECT_TRUE(frame(30, true));
    frame(30, true);  // shown too when the first one made the program
    EXPECT_FALSE(frame(30, true));
    // The half pixel puts the square's edges between pixel borders, so the damage has to take in
    // partly covered columns. The square goes from 30..70 to 41.5..81.5.
    EXPECT_TRUE(frame(41.5f, true));  // only the middle square moved
    const std::vector<uint8_t> damaged = Graphics::ReadScreenPixels({0, 0, 128, 128});
    // Without this the next frame would be a repeat of the shown one and would not be drawn at
    // all.
    Graphics::ForgetShownFrame();
    EXPECT_TRUE(frame(41.5f, false));
    const std::vector<uint8_t> whole = Graphics::ReadScreenPixels({0, 0, 128, 128});
    // Compared byte for byte with no tolerance.
    EXPECT_EQ(damaged, whole);
    // These settings belong to Graphics as a whole and would carry over into later tests in the
    // same process.
    Graphics::SkipRepeatedFrames(false);
    Graphics::SetScreenKeepsFrame(false);
}

}  // namespace

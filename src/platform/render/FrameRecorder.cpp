/*
 * Keeps a frame's drawing calls as small commands with their data in shared arrays, and settles at
 * the frame's end how much of it the inner device has to draw. The drawing methods append their
 * data to frame_ and pass a command to Add; Run turns a command back into a device call. EndFrame
 * compares frame_ with shown_, then draws nothing, a damaged rectangle (FindDamage, RunWithin,
 * Within) or all that is still kept (HandOn), and swaps the two. Resource calls go straight to the
 * inner device, after HandOn where kept commands could depend on them.
 */
#include "platform/render/FrameRecorder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Commands hold only unsigned words, so signed values wrap on the way in and Int undoes it: -1 is
// kept as 4294967295 and comes back as -1.
uint32_t Word(int v) {
    return static_cast<uint32_t>(v);
}
int Int(uint32_t w) {
    return static_cast<int>(w);
}
// Keeps the bit pattern, not the rounded value, so Float gives back exactly the same number.
uint32_t Word(float v) {
    return std::bit_cast<uint32_t>(v);
}
float Float(uint32_t w) {
    return std::bit_cast<float>(w);
}
RectInt Rect(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    return {Int(x), Int(y), Int(w), Int(h)};
}

// Compares bits, not values: a NaN equals itself here, while 0.0 and -0.0 differ. The empty case
// is split off because data() may then be null, which memcmp does not allow.
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// A rectangle of target pixels, as floats; empty while x1 < x0.
struct PixelBox {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool behind = false;  // a point was behind the camera: the box says nothing

    // Adds a world point seen through the matrix (column-major) into the viewport.
    void Add(const float* m, RectInt viewport, const Vector3& p) {
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // Dividing by w is only meaningful in front of the camera, and the test also keeps out a
        // zero divisor. The flag is never reset, so one such point spoils the box for good.
        if (w <= 0) {
            behind = true;
            return;
        }
        const float nx = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / w;
        const float ny = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / w;
        // Maps -1..1 onto the viewport: nx = 0 in a viewport at x = 0 with width 800 gives (0 + 1)
        // * 0.5 * 800 = 400.
        const float px = viewport.x + (nx + 1) * 0.5f * viewport.width;
        const float py = viewport.y + (ny + 1) * 0.5f * viewport.height;
        if (x1 < x0) {
            x0 = x1 = px;
            y0 = y1 = py;
        } else {
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        }
    }
};

// The first and last vertex a draw's indices use.
void IndexRange(const uint32_t* idx, uint32_t count, uint32_t& lo, uint32_t& hi) {
    // Reads idx[0] before the loop, so count must be at least 1; FindDamage passes over empty
    // draws before it calls this.
    lo = hi = idx[0];
    for (uint32_t i = 1; i < count; ++i) {
        lo = std::min(lo, idx[i]);
        hi = std::max(hi, idx[i]);
    }
}

}  // namespace

// Vertices are compared with memcmp, so padding bytes with stray contents could make equal
// vertices look different.
static_assert(sizeof(Vertex) == 24 && sizeof(float) == 4 && sizeof(uint32_t) == 4);

void FrameRecorder::Frame::Clear() {
    commands.clear();
    floats.clear();
    vertices.clear();
    indices.clear();
}

// Commands refer to their data by offsets into the frame's own arrays, not by pointers, so equal
// commands with equal arrays mean the same drawing even though the two frames live at different
// addresses.
bool FrameRecorder::Frame::operator==(const Frame& other) const {
    static_assert(sizeof(Command) == 8 * sizeof(uint32_t), "commands compare as bytes");
    return SameBytes(commands, other.commands) && SameBytes(floats, other.floats) &&
           SameBytes(indices, other.indices) && SameBytes(vertices, other.vertices);
}

FrameRecorder::FrameRecorder(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {}

FrameRecorder::~FrameRecorder() {
    HandOn();
}

// Leaves device_ null. HandOn checks for that, so the recorder can still be destroyed, but the
// calls that use device_ directly must not follow.
std::unique_ptr<RenderDevice> FrameRecorder::Release() {
    HandOn();
    return std::move(device_);
}

bool FrameRecorder::EndFrame() {
    // A repeat can be recognised only if the same commands must give the same picture (no resource
    // changed), nothing of this frame has reached the device yet, and shown_ is what the screen
    // holds.
    const bool comparable = !changed_ && !drawing_ && lastValid_;
    const bool same = comparable && frame_ == shown_;
    if (!same) {
        RectInt damage;
        if (comparable && screenKeepsFrame_ && FindDamage(damage)) {
            RunWithin(damage);
        } else {
            HandOn();
        }
        // Comes after the drawing, because Run reads the arrays of frame_. Swapping also hands the
        // old frame's arrays to the next recording, with their capacity.
        std::swap(frame_, shown_);
        // Commands that ran before a resource changed used its old contents, so the same list
        // could draw something else next time. The next frame is therefore not compared with this
        // one. Must be read before changed_ is cleared below.
        lastValid_ = !changed_;
    }
    frame_.Clear();
    handedOn_ = 0;
    drawing_ = false;
    changed_ = false;
    return !same;
}

// The frame differs from the shown one only in where some draws onto the screen put their
// vertices (or their colours): the damage is the screen rectangle that those draws cover in
// either frame. False when anything else differs, or the damage is most of the screen.
bool FrameRecorder::FindDamage(RectInt& damage) const {
    // With equal commands, floats and indices, offsets, matrices and triangles are common to both
    // frames, so one walk over frame_ serves for shown_ too. Of the vertices only the number must
    // match here; their contents are what may differ.
    if (!SameBytes(frame_.commands, shown_.commands) || !SameBytes(frame_.floats, shown_.floats) ||
        !SameBytes(frame_.indices, shown_.indices) ||
        frame_.vertices.size() != shown_.vertices.size()) {
        return false;
    }
    uint32_t framebuffer = 0;
    RectInt viewport, screen;
    const float* matrix = nullptr;
    uint32_t vertexBase = 0, indexBase = 0;
    PixelBox box;
    for (const Command& c : frame_.commands) {
        switch (c.op) {
            case Op::Bind:
                framebuffer = c.a;
                viewport = Rect(c.b, c.c, c.d, c.e);
                // Framebuffer 0 is the screen; its last bound viewport later bounds the damage.
                if (framebuffer == 0) screen = viewport;
                break;
            case Op::Upload:
                vertexBase = c.a;
                indexBase = c.c;
                break;
            case Op::Floats:
                // The latest 4x4 uniform is taken to place the vertices, whatever its location.
                // The pointer stays good because nothing is appended to floats during the walk.
                if (static_cast<UniformType>(c.b) == UniformType::Mat4)
                    matrix = &frame_.floats[c.c];
                break;
            case Op::Draw: {
                if (c.b == 0) break;
                const uint32_t* idx = frame_.indices.data() + indexBase + c.a;
                uint32_t lo = 0, hi = 0;
                IndexRange(idx, c.b, lo, hi);
                const Vertex* now = frame_.vertices.data() + vertexBase;
                const Vertex* was = shown_.vertices.data() + vertexBase;
                // Both ends are included: indices from 4 to 7 make 4 vertices, or 96 bytes. The
                // range may hold vertices this draw doesn't use, so a difference here is only a
                // hint that the triangle loop then checks.
                const size_t n = hi - lo + 1;
                if (std::memcmp(now + lo, was + lo, n * sizeof(Vertex)) == 0) break;
                // A changed draw into a target would change whatever later reads the target.
                if (framebuffer != 0 || !matrix) return false;
                // Only the triangles with a changed corner are damaged: a draw often holds many
                // pieces (a window and the blinking mark on it) of which one moved.
                for (uint32_t t = 0; t + 2 < c.b; t += 3) {
                    const uint32_t corner[3] = {idx[t], idx[t + 1], idx[t + 2]};
                    bool moved = false;
                    for (uint32_t v : corner)
                        moved = moved || std::memcmp(now + v, was + v, sizeof(Vertex)) != 0;
                    if (!moved) continue;
                    // The old place counts as well as the new one: what a triangle uncovers by
                    // moving away has to be painted again.
                    for (uint32_t v : corner) {
                        box.Add(matrix, viewport, now[v].position);
                        box.Add(matrix, viewport, was[v].position);
                    }
                }
                if (box.behind) return false;
                break;
            }
            default:
                break;
        }
    }
    const float x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
    // The box is still empty when no drawn triangle changed, for example when only vertices that
    // no draw uses differ. EndFrame then draws the whole frame.
    if (x1 < x0 || screen.width <= 0 || screen.height <= 0) return false;
    // Whole pixels with a margin for filtering and edge smoothing.
    const int left = std::max(screen.x, static_cast<int>(std::floor(x0)) - 2);
    // A box from 10.4 to 20.2 in x gives left = 10 - 2 = 8 and right = 21 + 2 = 23, a width of 15,
    // unless the edge of the screen cuts it shorter.
    const int bottom = std::max(screen.y, static_cast<int>(std::floor(y0)) - 2);
    const int right = std::min(screen.x + screen.width, static_cast<int>(std::ceil(x1)) + 2);
    const int top = std::min(screen.y + screen.height, static_cast<int>(std::ceil(y1)) + 2);
    if (right <= left || top <= bottom) return false;
    damage = {left, bottom, right - left, top - bottom};
    // Past about half the screen a whole frame costs hardly more.
    return static_cast<int64_t>(damage.width) * damage.height * 2 <
           static_cast<int64_t>(screen.width) * screen.height;
}

// Draws the frame onto the screen within the damage only. Targets keep what the same commands
// drew into them for the shown frame, so their clears and draws are passed over.
void FrameRecorder::RunWithin(RectInt damage) {
    RenderDevice& d = *device_;
    uint32_t framebuffer = 0;
    bool scissor = false;
    RectInt scissorRect;
    // Narrows the damage by the frame's own scissor, so neither is overstepped. Damage {10, 10,
    // 20, 20} with scissor {0, 0, 15, 100} gives {10, 10, 5, 20}. Where they don't meet, the size
    // is clamped to 0 instead of going negative.
    auto applyScissor = [&] {
        RectInt r = damage;
        if (scissor) {
            const int left = std::max(r.x, scissorRect.x);
            const int bottom = std::max(r.y, scissorRect.y);
            const int right = std::min(r.x + r.width, scissorRect.x + scissorRect.width);
            const int top = std::min(r.y + r.height, scissorRect.y + scissorRect.height);
            r = {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
        }
        d.SetScissor(true, r);
    };
    const float* matrix = nullptr;
    RectInt viewport;
    uint32_t vertexBase = 0, indexBase = 0;
    for (const Command& c : frame_.commands) {
        switch (c.op) {
            case Op::Bind:
                framebuffer = c.a;
                viewport = Rect(c.b, c.c, c.d, c.e);
                Run(c);
                if (framebuffer == 0) applyScissor();
                break;
            case Op::Scissor:
                // Remembered even while a target is bound, because the next bind of the screen
                // applies it.
                scissor = c.a != 0;
                scissorRect = Rect(c.b, c.c, c.d, c.e);
                if (framebuffer == 0) applyScissor();
                break;
            case Op::Upload:
                vertexBase = c.a;
                indexBase = c.c;
                // The whole geometry goes up even if few of its triangles are drawn, so the index
                // positions that Within returns stay right.
                Run(c);
                break;
            case Op::Floats:
                if (static_cast<UniformType>(c.b) == UniformType::Mat4)
                    matrix = &frame_.floats[c.c];
                Run(c);
                break;
            case Op::Clear:
                if (framebuffer == 0) Run(c);
                break;
            case Op::Draw: {
                // Triangles that lie wholly outside the damage would leave it as it is: only the
                // run from the first to the last one that reaches it is drawn, in its order.
                if (framebuffer != 0) break;
                uint32_t first = c.a, count = c.b;
                if (Within(c, matrix, viewport, vertexBase, indexBase, damage, first, count))
                    d.DrawIndexed(first, count);
                break;
            }
            // State such as programs, textures and blending is set even between the skipped draws
            // of a target, since a later draw onto the screen may rely on it.
            default:
                Run(c);
                break;
        }
    }
    // The damage must not go on clipping what is drawn after this frame.
    d.SetScissor(false, {});
    handedOn_ = frame_.commands.size();
}

bool FrameRecorder::Within(const Command& draw, const float* matrix, RectInt viewport,
                           uint32_t vertexBase, uint32_t indexBase, RectInt r, uint32_t& first,
                           uint32_t& count) const {
    // Set before the early returns, so that without a matrix, when no triangle can be placed, the
    // whole draw is kept.
    first = draw.a;
    count = draw.b;
    if (draw.b == 0) return false;
    if (!matrix) return true;
    const uint32_t* idx = frame_.indices.data() + indexBase + draw.a;
    const Vertex* v = frame_.vertices.data() + vertexBase;
    uint32_t from = draw.b, to = 0;  // triangles, by their first index
    // One or two indices left over at the end form no triangle and are ignored: with 7 indices t
    // takes 0 and 3 only.
    for (uint32_t t = 0; t + 2 < draw.b; t += 3) {
        PixelBox box;
        for (uint32_t k = 0; k < 3; ++k)
            box.Add(matrix, viewport, v[idx[t + k]].position);
        // With a pixel of margin for edge smoothing.
        const bool misses = !box.behind &&
                            (box.x1 + 1 < r.x || box.x0 - 1 > r.x + r.width ||
                             box.y1 + 1 < r.y || box.y0 - 1 > r.y + r.height);
        // With r.x = 10, a box ending at 8.5 misses (9.5 < 10), while one ending at 9 is kept (10
        // < 10 is false). A triangle with a point behind the camera counts as reaching the
        // rectangle.
        if (misses) continue;
        from = std::min(from, t);
        to = t + 3;
    }
    if (from >= to) return false;
    // If of four triangles starting at index 30 the second and third reach the rectangle, from = 3
    // and to = 9, so first = 33 and count = 6. Misses between two hits are drawn along with them.
    first = draw.a + from;
    count = to - from;
    return true;
}

// The command is kept even when it runs at once, so the next frame can still be compared with this
// one. Any data it refers to must be in frame_ before this call, because Run may read it
// immediately.
void FrameRecorder::Add(const Command& command) {
    frame_.commands.push_back(command);
    if (drawing_) {
        Run(command);
        handedOn_ = frame_.commands.size();
    }
}

// Can be called repeatedly: handedOn_ makes each command run once. Even with nothing kept it sets
// drawing_, so this frame can no longer be skipped or drawn in part.
void FrameRecorder::HandOn() {
    if (!device_) return;
    for (; handedOn_ < frame_.commands.size(); ++handedOn_)
        Run(frame_.commands[handedOn_]);
    drawing_ = true;
}

// Mirrors the packing in the drawing methods at the end: the words of an operation must be read
// here in the order they are written there. FindDamage, RunWithin and Within read some of them
// too.
void FrameRecorder::Run(const Command& c) {
    RenderDevice& d = *device_;
    switch (c.op) {
        case Op::Bind:
            d.BindFramebuffer(c.a, Rect(c.b, c.c, c.d, c.e));
            break;
        case Op::Clear:
            d.Clear({Float(c.a), Float(c.b), Float(c.c), Float(c.d)});
            break;
        case Op::Upload:
            // These pointers hold only until the next upload is recorded, which may move the
            // arrays.
            d.UploadGeometry(frame_.vertices.data() + c.a, c.b, frame_.indices.data() + c.c, c.d);
            break;
        case Op::Use:
            d.UseProgram(c.a);
            break;
        case Op::Floats:
            d.SetUniformFloats(Int(c.a), static_cast<UniformType>(c.b), frame_.floats.data() + c.c);
            break;
        case Op::Int:
            d.SetUniformInt(Int(c.a), Int(c.b));
            break;
        case Op::Texture:
            d.BindTexture(Int(c.a), c.b);
            break;
        case Op::Blend:
            d.SetBlend({c.a != 0, static_cast<BlendFactor>(c.b), static_cast<BlendFactor>(c.c)});
            break;
        case Op::Scissor:
            d.SetScissor(c.a != 0, Rect(c.b, c.c, c.d, c.e));
            break;
        case Op::Stencil:
            d.SetStencil({static_cast<StencilState::Op>(c.a), static_cast<uint8_t>(c.b), c.c != 0});
            break;
        case Op::Draw:
            d.DrawIndexed(c.a, c.b);
            break;
    }
}

// --- resources: at once, after what was kept when it may depend on them ---

uint32_t FrameRecorder::CreateTexture(int width, int height, TextureFormat format,
                                      FilterMode filter, TextureWrapMode wrap,
                                      const uint8_t* pixels) {
    // No HandOn is needed: a kept command can't name a texture whose handle has not been given out
    // yet.
    ResourceChanged();
    return device_->CreateTexture(width, height, format, filter, wrap, pixels);
}

void FrameRecorder::UpdateTexture(uint32_t texture, TextureFormat format, int x, int y, int width,
                                  int height, const uint8_t* pixels) {
    // Draws kept so far must see the old pixels, so they run before the update.
    HandOn();
    ResourceChanged();
    device_->UpdateTexture(texture, format, x, y, width, height, pixels);
}

void FrameRecorder::SetSampling(uint32_t texture, FilterMode filter, TextureWrapMode wrap) {
    HandOn();
    ResourceChanged();
    device_->SetSampling(texture, filter, wrap);
}

void FrameRecorder::DestroyTexture(uint32_t texture) {
    // Kept draws may still use the texture, so they must run while it exists. HandOn alone makes
    // sure this frame is drawn; changed_ stays as it was, so the next frame may be compared with
    // it.
    HandOn();
    device_->DestroyTexture(texture);
}

uint32_t FrameRecorder::CreateFramebuffer(uint32_t colorTexture) {
    ResourceChanged();
    return device_->CreateFramebuffer(colorTexture);
}

void FrameRecorder::DestroyFramebuffer(uint32_t framebuffer) {
    HandOn();
    device_->DestroyFramebuffer(framebuffer);
}

uint32_t FrameRecorder::CreateProgram(std::string_view vertexSource,
                                      std::string_view fragmentSource, std::string* error) {
    ResourceChanged();
    return device_->CreateProgram(vertexSource, fragmentSource, error);
}

void FrameRecorder::DestroyProgram(uint32_t program) {
    HandOn();
    device_->DestroyProgram(program);
}

std::vector<RenderDevice::Uniform> FrameRecorder::ActiveUniforms(uint32_t program) {
    return device_->ActiveUniforms(program);
}

void FrameRecorder::ReadPixels(uint32_t framebuffer, RectInt rect, uint8_t* out) {
    // The pixels must include all drawing recorded before the read. Reading changes no resource,
    // so changed_ is left alone.
    HandOn();
    device_->ReadPixels(framebuffer, rect, out);
}

// --- drawing: kept ---

void FrameRecorder::BindFramebuffer(uint32_t framebuffer, RectInt v) {
    // Unused words are written as 0, here and in the methods below, because frames compare whole
    // commands and a stray value would make equal ones differ.
    Add({Op::Bind, framebuffer, Word(v.x), Word(v.y), Word(v.width), Word(v.height), 0, 0});
}

void FrameRecorder::Clear(const Color& color) {
    Add({Op::Clear, Word(color.r), Word(color.g), Word(color.b), Word(color.a), 0, 0, 0});
}

void FrameRecorder::UploadGeometry(const Vertex* vertices, size_t vertexCount,
                                   const uint32_t* indices, size_t indexCount) {
    // Offsets are taken before the insert, so they point at the first new element: after 100
    // earlier vertices, v is 100. The data is copied, so the caller may reuse its arrays. Offsets
    // and counts are kept in 32 bits, which limits a frame's total.
    const auto v = static_cast<uint32_t>(frame_.vertices.size());
    const auto i = static_cast<uint32_t>(frame_.indices.size());
    frame_.vertices.insert(frame_.vertices.end(), vertices, vertices + vertexCount);
    frame_.indices.insert(frame_.indices.end(), indices, indices + indexCount);
    Add({Op::Upload, v, static_cast<uint32_t>(vertexCount), i, static_cast<uint32_t>(indexCount), 0,
         0, 0});
}

void FrameRecorder::UseProgram(uint32_t program) {
    Add({Op::Use, program, 0, 0, 0, 0, 0, 0});
}

void FrameRecorder::SetUniformFloats(int location, UniformType type, const float* values) {
    const auto at = static_cast<uint32_t>(frame_.floats.size());
    // The caller must supply as many floats as FloatCount gives for the type.
    frame_.floats.insert(frame_.floats.end(), values, values + RenderDevice::FloatCount(type));
    Add({Op::Floats, Word(location), static_cast<uint32_t>(type), at, 0, 0, 0, 0});
}

void FrameRecorder::SetUniformInt(int location, int value) {
    Add({Op::Int, Word(location), Word(value), 0, 0, 0, 0, 0});
}

void FrameRecorder::BindTexture(int unit, uint32_t texture) {
    Add({Op::Texture, Word(unit), texture, 0, 0, 0, 0, 0});
}

void FrameRecorder::SetBlend(const BlendState& blend) {
    Add({Op::Blend, blend.enabled ? 1u : 0u, static_cast<uint32_t>(blend.src),
         static_cast<uint32_t>(blend.dst), 0, 0, 0, 0});
}

void FrameRecorder::SetScissor(bool enabled, RectInt r) {
    Add({Op::Scissor, enabled ? 1u : 0u, Word(r.x), Word(r.y), Word(r.width), Word(r.height), 0,
         0});
}

void FrameRecorder::SetStencil(const StencilState& st) {
    Add({Op::Stencil, static_cast<uint32_t>(st.op), st.ref, st.colorWrite ? 1u : 0u, 0, 0, 0, 0});
}

void FrameRecorder::DrawIndexed(size_t firstIndex, size_t indexCount) {
    // firstIndex counts from the start of the latest upload, not of frame_.indices; FindDamage and
    // Within add that upload's offset themselves.
    Add({Op::Draw, static_cast<uint32_t>(firstIndex), static_cast<uint32_t>(indexCount), 0, 0, 0, 0,
         0});
}

}  // namespace platform

/*
 * Gathers world-space triangles into shared vertex and index arrays, notes which index ranges
 * share a key, and draws those ranges in order when flushed. Add, AddQuads and AddMesh append
 * directly; AddShape first tries to take a small picture from a shared page and to apply the clip
 * to the vertices, both of which let more neighbours merge. BeginPass, SetViewProjection and Clear
 * flush first, because queued work belongs to the target, viewport and view it was added under.
 * Keys hold plain pointers, so the materials, textures and property blocks behind them must
 * outlive the flush.
 */
#include "platform/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// Start value for the minimum and maximum searches below, beyond any real pixel coordinate.
constexpr float kFar = 3.0e38f;

// The three corners of a quad that span it on the target: the origin `a`, the corner along x
// from it and the one along y. False when the quad is no rectangle with sides along the axes.
bool Spans(const Vector2* p, int& xCorner, int& yCorner) {
    // p[0..3] in the quad's order a, b, c, d: a's neighbours are b and d.
    if (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y) {
        // For example a (0,0), b (0,10), c (20,10), d (20,0): d lies along x from a, and b along
        // y. The comparisons are exact, so even a slight tilt is refused.
        xCorner = 3;
        yCorner = 1;
        return true;
    }
    // The other winding: b lies along x from a, and d along y.
    if (p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x) {
        xCorner = 1;
        yCorner = 3;
        return true;
    }
    return false;
}

// Whether a value given at a rectangle's corners a, b, c, d is one plane over it (so that both
// of its triangles interpolate it alike, and a cut corner can be worked out from any three).
bool Even(float a, float b, float c, float d) {
    // Makes the tolerance relative for large values, while the 1 keeps it from shrinking to
    // nothing near zero.
    const float scale =
        1 + std::max(std::max(std::fabs(a), std::fabs(b)), std::max(std::fabs(c), std::fabs(d)));
    // On a plane both diagonals have the same sum: 0, 0, 1, 1 gives 1 - 1 = 0 and passes, while 0,
    // 0, 1, 0 gives 1 and fails.
    return std::fabs((a + c) - (b + d)) <= 1e-6f * scale;
}

// Whether every texture coordinate lies on the picture (where a page gives the same colours
// as the picture's own clamped storage would).
bool WithinPicture(const Vertex* vertices, int count) {
    // Leaves room for rounding in coordinates meant to be exactly 0 or 1.
    constexpr float kSlack = 1e-4f;
    for (int i = 0; i < count; ++i) {
        const Vector2 uv = vertices[i].uv;
        // Written as a negated range test so that a NaN coordinate is refused too.
        if (!(uv.x >= -kSlack && uv.x <= 1 + kSlack && uv.y >= -kSlack && uv.y <= 1 + kSlack))
            return false;
    }
    return true;
}

// Any name not listed here gives white, which leaves a colour multiplied by it unchanged.
Texture* DefaultTexture(const std::string& name) {
    if (name == "black") return Texture::Black().get();
    if (name == "transparent" || name == "clear") return Texture::Transparent().get();
    return Texture::White().get();
}

}  // namespace

DrawBatcher& DrawBatcher::Instance() {
    static DrawBatcher b;
    return b;
}

uint32_t DrawBatcher::Framebuffer() const {
    return target_ ? target_->Framebuffer() : 0;
}

void DrawBatcher::BeginPass(RenderTarget* target, RectInt viewport, const Matrix4& viewProjection) {
    // Must come before the members change: drawing reads target_ and viewport_ at flush time, so
    // queued work would otherwise land in the new target.
    Flush();
    target_ = target;
    viewport_ = viewport;
    viewProjection_ = viewProjection;
    Graphics::CurrentFrame().passes++;
    Graphics::Device().BindFramebuffer(Framebuffer(), viewport_);
}

void DrawBatcher::SetViewProjection(const Matrix4& viewProjection) {
    // Batches are merged by key alone, and the view is not part of the key. Without this flush, a
    // draw under the new view could join a batch that still carries the old one.
    Flush();
    viewProjection_ = viewProjection;
}

void DrawBatcher::Clear(const Color& color) {
    Flush();
    if (target_) target_->NoteClear(color);
    RenderDevice& d = Graphics::Device();
    d.BindFramebuffer(Framebuffer(), viewport_);
    // Only the viewport: cameras may share a target side by side. A viewport over the whole
    // of a render target needs no scissor (which makes a driver clear piece by piece).
    const bool whole = target_ && viewport_.x <= 0 && viewport_.y <= 0 &&
                       viewport_.x + viewport_.width >= target_->Width() &&
                       viewport_.y + viewport_.height >= target_->Height();
    // The screen takes the scissor in any case, since `whole` needs a render target. A 512 by 512
    // target with the viewport (0, 0, 512, 512) goes without; one with a viewport only 256 wide is
    // limited to it.
    d.SetScissor(!whole, viewport_);
    d.Clear(color);
    d.SetScissor(false, {});
}

// The returned pointer is good only until the next append, which may move the array, and the
// vertices must be written before the next flush.
Vertex* DrawBatcher::Add(const DrawKey& key, int vertexCount, const uint32_t* indices,
                         int indexCount) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + static_cast<size_t>(vertexCount));
    const size_t first = indices_.size();
    // Indices arrive relative to the shape and are stored relative to the whole array: with 8
    // vertices already queued, 0, 1, 2 become 8, 9, 10.
    for (int i = 0; i < indexCount; ++i)
        indices_.push_back(base + indices[i]);
    AddToBatch(key, first, static_cast<size_t>(indexCount));
    return vertices_.data() + base;
}

Vertex* DrawBatcher::AddQuads(const DrawKey& key, int quadCount) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + static_cast<size_t>(quadCount) * 4);
    const size_t first = indices_.size();
    for (int q = 0; q < quadCount; ++q) {
        // With base 8, the second quad starts at 12 and gets the indices 12, 13, 14, 14, 15, 12.
        const uint32_t v = base + static_cast<uint32_t>(q) * 4;
        const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
    AddToBatch(key, first, static_cast<size_t>(quadCount) * 6);
    return vertices_.data() + base;
}

void DrawBatcher::AddToBatch(const DrawKey& key, size_t firstIndex, size_t indexCount) {
    // Only the last batch is tried. Joining an earlier one with the same key would move this draw
    // beneath whatever was queued in between. Extending the count is enough because new indices
    // directly follow those of the last batch.
    if (!batches_.empty() && batches_.back().key == key) {
        batches_.back().indexCount += indexCount;
    } else {
        batches_.push_back({key, firstIndex, indexCount, viewProjection_});
    }
}

void DrawBatcher::AddMesh(const DrawKey& key, const Mesh& mesh, const Matrix4& matrix) {
    Vertex* v = Add(key, static_cast<int>(mesh.vertices.size()), mesh.triangles.data(),
                    static_cast<int>(mesh.triangles.size()));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // Placing the vertices here rather than in the shader lets meshes with different matrices
        // share one batch.
        v[i].position = matrix.MultiplyPoint(mesh.vertices[i]);
        // The uv and colour arrays may be shorter than the vertex array; missing entries become
        // zero coordinates and white.
        v[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        v[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color32::White();
    }
}

Vector2 DrawBatcher::PixelOf(const Vector3& p) const {
    // Maps -1..1 onto the viewport: with x 100 and width 800, 0.5 becomes 100 + 0.75 * 800 = 700.
    const Vector3 n = viewProjection_.MultiplyPoint(p);
    return {viewport_.x + (n.x * 0.5f + 0.5f) * viewport_.width,
            viewport_.y + (n.y * 0.5f + 0.5f) * viewport_.height};
}

// Checks the whole shape before anything is queued, so that AddShapeAs either cuts all of it or
// leaves all of it to the scissor, and never stops halfway.
bool DrawBatcher::CutsOnCpu(const DrawKey& key, const Vertex* vertices, int vertexCount,
                            const uint32_t* indices, int indexCount) {
    const Matrix4& vp = viewProjection_;
    // Only a view without perspective keeps lines straight and spacing even on the target.
    if (vp.at(3, 0) != 0 || vp.at(3, 1) != 0 || vp.at(3, 2) != 0 || vp.at(3, 3) != 1) return false;
    // AddShapeAs reads these positions again after a true result, so no other shape may be
    // measured in between.
    pixels_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
        pixels_[static_cast<size_t>(i)] = PixelOf(vertices[i].position);
    const auto cx0 = static_cast<float>(key.clip.x), cy0 = static_cast<float>(key.clip.y);
    const float cx1 = cx0 + static_cast<float>(key.clip.width),
                cy1 = cy0 + static_cast<float>(key.clip.height);
    if (indexCount % 6 != 0) {
        // No quads: cut only when nothing crosses the clip's edge.
        for (const Vector2& q : pixels_) {
            // Touching the edge still counts as inside. A shape wholly outside is not recognised
            // here and keeps the scissor.
            if (q.x < cx0 || q.x > cx1 || q.y < cy0 || q.y > cy1) return false;
        }
        return true;
    }
    for (int i = 0; i < indexCount; i += 6) {
        const uint32_t* q = indices + i;
        // The indices must follow the pattern 0, 1, 2, 2, 3, 0. The third and first corner then
        // repeat, and the four distinct corners sit at positions 0, 1, 2 and 4.
        if (q[3] != q[2] || q[5] != q[0]) return false;
        const uint32_t corner[4] = {q[0], q[1], q[2], q[4]};
        Vector2 p[4];
        float x0 = kFar, x1 = -kFar, y0 = kFar, y1 = -kFar;
        for (int k = 0; k < 4; ++k) {
            // An index beyond the shape's own vertices would read past the end of pixels_.
            if (corner[k] >= static_cast<uint32_t>(vertexCount)) return false;
            p[k] = pixels_[corner[k]];
            x0 = std::min(x0, p[k].x);
            x1 = std::max(x1, p[k].x);
            y0 = std::min(y0, p[k].y);
            y1 = std::max(y1, p[k].y);
        }
        const bool inside = x0 >= cx0 && x1 <= cx1 && y0 >= cy0 && y1 <= cy1;
        const bool outside = x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1;
        // Such quads are kept or dropped whole, so their form, colours and mapping do not matter.
        if (inside || outside) continue;
        int xc = 0, yc = 0;
        if (!Spans(p, xc, yc)) return false;
        const Vertex& a = vertices[corner[0]];
        // A moved corner keeps the colour it had, which gives the right picture only when all four
        // are alike.
        for (int k = 1; k < 4; ++k) {
            if (!(vertices[corner[k]].color == a.color)) return false;
        }
        const Vertex &b = vertices[corner[1]], &c = vertices[corner[2]], &d = vertices[corner[3]];
        if (!Even(a.uv.x, b.uv.x, c.uv.x, d.uv.x) || !Even(a.uv.y, b.uv.y, c.uv.y, d.uv.y))
            return false;
    }
    return true;
}

void DrawBatcher::AddShape(const DrawKey& key, const Vertex* vertices, int vertexCount,
                           const uint32_t* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // The shared interface material reads its picture only at the vertices' texture
    // coordinates: a small picture drawn within its bounds comes from a shared page, with the
    // coordinates taken there, so that neighbours with other pictures share the draw.
    Texture::Packing packing;
    // A null texture means the material's own picture, which this path does not replace. Packed is
    // asked last, once the cheaper conditions hold.
    if (key.texture && key.material == DefaultMaterials::Ui() &&
        WithinPicture(vertices, vertexCount) && key.texture->Packed(packing)) {
        DrawKey paged = key;
        paged.texture = packing.page;
        // AddShapeAs may append nothing, or four vertices for each quad left visible, so the new
        // ones are found by the array's size before and after, not by vertexCount.
        const size_t first = vertices_.size();
        AddShapeAs(paged, vertices, vertexCount, indices, indexCount);
        // In the page's pixels until the flush divides by its size: a later picture of this
        // pass may make the page grow.
        for (size_t i = first; i < vertices_.size(); ++i) {
            Vector2& uv = vertices_[i].uv;
            // With scale 64 and offset 128, a coordinate of 0.5 becomes 160. If the page is 1024
            // wide at the flush, it ends as 160 / 1024 = 0.15625.
            uv = {uv.x * packing.scale.x + packing.offset.x,
                  uv.y * packing.scale.y + packing.offset.y};
        }
        if (vertices_.size() > first) {
            // A run grows only while its vertices are adjacent and on the same page. Vertices of
            // other draws in between must stay out of it, or the flush would divide their
            // coordinates too.
            if (!pagedRuns_.empty() && pagedRuns_.back().page == packing.page &&
                pagedRuns_.back().end == first) {
                pagedRuns_.back().end = vertices_.size();
            } else {
                pagedRuns_.push_back({packing.page, first, vertices_.size()});
            }
        }
        return;
    }
    AddShapeAs(key, vertices, vertexCount, indices, indexCount);
}

void DrawBatcher::AddShapeAs(const DrawKey& key, const Vertex* vertices, int vertexCount,
                             const uint32_t* indices, int indexCount) {
    // The scissor stays in the key when the cut cannot be made here, at the price of a separate
    // batch from unclipped neighbours.
    if (!key.clipped || !CutsOnCpu(key, vertices, vertexCount, indices, indexCount)) {
        Vertex* v = Add(key, vertexCount, indices, indexCount);
        std::copy(vertices, vertices + vertexCount, v);
        return;
    }
    DrawKey open = key;
    open.clipped = false;
    // The rectangle is emptied along with the flag because key comparison covers every member; a
    // leftover clip would keep this draw from merging.
    open.clip = {};
    const auto cx0 = static_cast<float>(key.clip.x), cy0 = static_cast<float>(key.clip.y);
    const float cx1 = cx0 + static_cast<float>(key.clip.width),
                cy1 = cy0 + static_cast<float>(key.clip.height);
    if (indexCount % 6 != 0) {
        // Wholly inside (CutsOnCpu saw to it).
        Vertex* v = Add(open, vertexCount, indices, indexCount);
        std::copy(vertices, vertices + vertexCount, v);
        return;
    }
    for (int i = 0; i < indexCount; i += 6) {
        const uint32_t* q = indices + i;
        const uint32_t corner[4] = {q[0], q[1], q[2], q[4]};
        Vector2 p[4];
        float x0 = kFar, x1 = -kFar, y0 = kFar, y1 = -kFar;
        for (int k = 0; k < 4; ++k) {
            p[k] = pixels_[corner[k]];
            x0 = std::min(x0, p[k].x);
            x1 = std::max(x1, p[k].x);
            y0 = std::min(y0, p[k].y);
            y1 = std::max(y1, p[k].y);
        }
        // Covers no pixel inside the clip (pixel centres lie half a pixel in from its edges).
        if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) continue;
        const bool inside = x0 >= cx0 && x1 <= cx1 && y0 >= cy0 && y1 <= cy1;
        int xc = 0, yc = 0;
        if (!inside) {
            // A rectangle (CutsOnCpu saw to it); without area it draws nothing either way.
            Spans(p, xc, yc);
            // Also keeps spanX and spanY below from being zero divisors.
            if (p[xc].x == p[0].x || p[yc].y == p[0].y) continue;
        }
        // One quad at a time still gives one batch, as consecutive calls use the same key. The
        // pointer is used up before the next call can move the array.
        Vertex* out = AddQuads(open, 1);
        for (int k = 0; k < 4; ++k)
            out[k] = vertices[corner[k]];
        if (inside) continue;
        // Read from the caller's vertices, not from `out`, whose corners are overwritten one after
        // another below.
        const Vertex& a = vertices[corner[0]];
        const Vertex& ax = vertices[corner[xc]];
        const Vertex& ay = vertices[corner[yc]];
        // Signed: negative for a mirrored quad, where the fractions below still run from 0 to 1.
        const float spanX = p[xc].x - p[0].x, spanY = p[yc].y - p[0].y;
        for (int k = 0; k < 4; ++k) {
            const float x = std::clamp(p[k].x, cx0, cx1), y = std::clamp(p[k].y, cy0, cy1);
            // Corners within the clip keep their exact copied values, free of rounding.
            if (x == p[k].x && y == p[k].y) continue;
            // For a quad from x 0 to 100 and a clip from 20 to 60, the corners move to s = 0.2 and
            // s = 0.6. Coordinates running from 0 to 1 become 0.2 and 0.6, so the picture is
            // cropped, not squeezed.
            const float s = (x - p[0].x) / spanX, t = (y - p[0].y) / spanY;
            out[k].position =
                a.position + (ax.position - a.position) * s + (ay.position - a.position) * t;
            out[k].uv = a.uv + (ax.uv - a.uv) * s + (ay.uv - a.uv) * t;
        }
    }
}

RectInt DrawBatcher::ToPixels(float x0, float y0, float x1, float y1) const {
    const Vector3 a = viewProjection_.MultiplyPoint({x0, y0, 0});
    const Vector3 b = viewProjection_.MultiplyPoint({x1, y1, 0});
    auto px = [&](float ndc) { return viewport_.x + (ndc * 0.5f + 0.5f) * viewport_.width; };
    auto py = [&](float ndc) { return viewport_.y + (ndc * 0.5f + 0.5f) * viewport_.height; };
    // The edges are ordered because a view may flip an axis. Each edge is rounded by itself, not
    // the size, so rectangles sharing an edge meet without a gap: 10.4 to 20.6 becomes 10 to 21, a
    // width of 11.
    const int left = static_cast<int>(std::lround(std::min(px(a.x), px(b.x))));
    const int right = static_cast<int>(std::lround(std::max(px(a.x), px(b.x))));
    const int bottom = static_cast<int>(std::lround(std::min(py(a.y), py(b.y))));
    const int top = static_cast<int>(std::lround(std::max(py(a.y), py(b.y))));
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

void DrawBatcher::Flush() {
    // With nothing queued no device call is made, so callers may flush freely before a change of
    // state.
    if (batches_.empty()) {
        vertices_.clear();
        indices_.clear();
        pagedRuns_.clear();
        return;
    }
    // Page sizes are read only now, when no more pictures can join this set of draws. Each run is
    // divided once and then forgotten; a second pass would shrink the coordinates again.
    for (const PagedRun& run : pagedRuns_) {
        const float sx = 1.0f / static_cast<float>(run.page->Width());
        const float sy = 1.0f / static_cast<float>(run.page->Height());
        for (size_t i = run.begin; i < run.end; ++i) {
            Vector2& uv = vertices_[i].uv;
            uv = {uv.x * sx, uv.y * sy};
        }
    }
    pagedRuns_.clear();
    RenderDevice& device = Graphics::Device();
    Graphics::FrameStats& stats = Graphics::CurrentFrame();
    stats.vertices += static_cast<int>(vertices_.size());
    // A device that draws no pixels skips the upload, but the batches are still walked so that the
    // statistics are counted.
    if (device.DrawsPixels()) {
        device.BindFramebuffer(Framebuffer(), viewport_);
        device.UploadGeometry(vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    }
    for (const Batch& b : batches_)
        Draw(b);
    // Leaves no clip or stencil behind for whatever uses the device next.
    if (device.DrawsPixels()) {
        device.SetScissor(false, {});
        device.SetStencil({});
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawBatcher::Draw(const Batch& batch) {
    Material* m = batch.key.material;
    if (!m || batch.indexCount == 0) return;
    // Counted before the checks below, so the number includes batches that a device without
    // pixels, or a missing shader variant, then skips.
    Graphics::CurrentFrame().drawCalls++;
    RenderDevice& device = Graphics::Device();
    if (!device.DrawsPixels()) return;
    Shader& shader = *m->GetShader();
    // Keywords and property values are read at the flush, not when the draw was queued, so
    // changing a material in between also affects draws already waiting.
    const Shader::CompiledVariant* v = shader.Variant(m->KeywordMask());
    if (!v) return;
    device.UseProgram(v->program);
    const MaterialPropertyBlock* block = batch.key.block;
    const auto& props = shader.Properties();
    const int mainTex = Material::MainTexId();

    // Looks in order at the key's texture (main texture only), the property block, the material's
    // property and the global textures, with white as the last resort.
    auto resolveTexture = [&](int id, int property) -> Texture* {
        if (id == mainTex && batch.key.texture) return batch.key.texture;
        if (block) {
            // An entry that holds no texture still counts as set: it gives white and does not fall
            // through to the material.
            if (const auto* t = block->FindTexture(id))
                return t->get() ? t->get() : Texture::White().get();
        }
        // A property the material declares ends the search here, with its declared default when
        // unset. Globals serve only uniforms with a negative property index.
        if (property >= 0) {
            const auto& value = m->ValueAt(property);
            return value.texture
                       ? value.texture.get()
                       : DefaultTexture(props[static_cast<size_t>(property)].defaultTexture);
        }
        if (auto g = Shader::GetGlobalTexture(id)) return g.get();
        return Texture::White().get();
    };

    using Src = Shader::CompiledVariant::Source;
    // Pictures are sent to the device (a first upload, changed pixels) before any is bound: an
    // upload binds on the active unit, which would replace a texture bound for this draw.
    for (const auto& b : v->bindings) {
        if (b.source == Src::Texture) resolveTexture(b.id, b.property)->DeviceHandle();
    }
    for (const auto& b : v->bindings) {
        // Cases ending in `continue` have sent their value themselves; those ending in `break`
        // fill this array, which is sent after the switch.
        float f[16] = {};
        switch (b.source) {
            case Src::MatrixVP:
                // The view recorded with the batch, not the batcher's current one.
                device.SetUniformFloats(b.location, b.type, batch.viewProjection.m.data());
                continue;
            case Src::Time: {
                const float t = static_cast<float>(Time::Seconds());
                // At 10 seconds this gives 0.5, 10, 20, 30.
                const float time[4] = {t / 20, t, t * 2, t * 3};
                device.SetUniformFloats(b.location, b.type, time);
                continue;
            }
            case Src::ScreenParams: {
                const float w = static_cast<float>(viewport_.width),
                            h = static_cast<float>(viewport_.height);
                // A viewport of 800 by 600 gives 800, 600, 1.00125 and about 1.00167. The lower
                // bound of 1 avoids dividing by zero when the viewport is empty.
                const float sp[4] = {w, h, 1 + 1 / std::max(w, 1.0f), 1 + 1 / std::max(h, 1.0f)};
                device.SetUniformFloats(b.location, b.type, sp);
                continue;
            }
            case Src::Texture: {
                Texture* t = resolveTexture(b.id, b.property);
                device.BindTexture(b.unit, t->DeviceHandle());
                device.SetUniformInt(b.location, b.unit);
                continue;
            }
            case Src::TextureST: {
                // Scale and offset come from the material alone, even when the key or the block
                // replaces the texture. Without a property they change nothing.
                Vector2 scale{1, 1}, offset{0, 0};
                if (b.property >= 0) {
                    scale = m->ValueAt(b.property).scale;
                    offset = m->ValueAt(b.property).offset;
                }
                f[0] = scale.x;
                f[1] = scale.y;
                f[2] = offset.x;
                f[3] = offset.y;
                break;
            }
            case Src::TexelSize: {
                // Resolved the same way as the binding, so the size is that of the texture really
                // drawn: for a paged picture, the page's. 512 by 256 gives 1/512, 1/256, 512, 256.
                const Texture* t = resolveTexture(b.id, b.property);
                f[0] = 1.0f / t->Width();
                f[1] = 1.0f / t->Height();
                f[2] = static_cast<float>(t->Width());
                f[3] = static_cast<float>(t->Height());
                break;
            }
            case Src::Float: {
                // The block wins over the material, and the global value is asked only when the
                // material has no such property.
                if (!(block && block->FindFloat(b.id, f[0]))) {
                    if (b.property >= 0) {
                        f[0] = m->ValueAt(b.property).f;
                    } else {
                        Shader::GlobalFloat(b.id, f[0]);
                    }
                }
                break;
            }
            case Src::Color: {
                Color c = Color::Clear();
                if (!(block && block->FindColor(b.id, c))) {
                    if (b.property >= 0) {
                        const auto& value = m->ValueAt(b.property);
                        // A float property read by a vector uniform arrives in x.
                        c = props[static_cast<size_t>(b.property)].type ==
                                    Shader::PropertyType::Float
                                ? Color(value.f, 0, 0, 0)
                                : value.c;
                    } else {
                        Shader::GlobalColor(b.id, c);
                    }
                }
                f[0] = c.r;
                f[1] = c.g;
                f[2] = c.b;
                f[3] = c.a;
                break;
            }
        }
        if (b.type == RenderDevice::UniformType::Int) {
            // Rounded rather than cut off, so a stored 2.9999 arrives as 3. Only the first
            // component is used.
            device.SetUniformInt(b.location, static_cast<int>(std::lround(f[0])));
        } else {
            device.SetUniformFloats(b.location, b.type, f);
        }
    }
    device.SetBlend(m->Blend());
    // A render target read here for the first time makes its storage, which binds its own.
    device.BindFramebuffer(Framebuffer(), viewport_);
    // Set for every batch, also when unclipped, since the previous batch may have left its scissor
    // on.
    device.SetScissor(batch.key.clipped, batch.key.clip);
    device.SetStencil(batch.key.stencil);
    // The first index counts from the start of the array uploaded by Flush, which holds all
    // batches.
    device.DrawIndexed(batch.firstIndex, batch.indexCount);
}

}  // namespace platform

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/TransformCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectClipper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> all;
    return all;
}

// The texture of one part of a graphic's mesh: the part's own, else the graphic's.
Texture* SubMeshTexture(const Graphic* g, size_t sub) {
    const auto& subs = g->Mesh().SubMeshes();
    return sub < subs.size() && subs[sub].texture ? subs[sub].texture : g->MainTexture();
}

// What a texture's draws are batched by: the shared page it is drawn from, or itself.
Texture* BatchTextureOf(Texture* t) {
    return t ? t->BatchTexture() : nullptr;
}

Canvas::BatchKey KeyOf(Graphic* g) {
    auto& f = g->Frame();
    // A graphic wholly inside its clip draws as if unclipped (the batcher drops the scissor of
    // what the clip does not cut), so it may share a draw with graphics under other clips.
    const bool cut = f.clipped && (f.x0 < f.cx0 || f.x1 > f.cx1 || f.y0 < f.cy0 || f.y1 > f.cy1);
    Texture* t = BatchTextureOf(SubMeshTexture(g, 0));
    if (!cut) return {g->MaterialForRendering(), t, false, 0, 0, 0, 0};
    return {g->MaterialForRendering(), t, true, f.cx0, f.cy0, f.cx1, f.cy1};
}

bool Outside(const Graphic::FrameState& f) {
    return f.clipped && (f.x1 <= f.cx0 || f.x0 >= f.cx1 || f.y1 <= f.cy0 || f.y0 >= f.cy1);
}

// A graphic that would change no pixel: every vertex fully transparent under the shared
// interface material, whose alpha is the vertex's times the picture's and which blends by
// source alpha. (Other materials may draw where alpha is 0, so they are drawn.)
bool Invisible(const Material* material, const Graphic::FrameState& f) {
    if (material != DefaultMaterials::Ui() || !(material->Blend() == BlendState{})) return false;
    for (const Vertex& v : f.world) {
        if (v.color.a != 0) return false;
    }
    return true;
}

// Graphics that stopped being drawn since the canvases' lists were last read. Taking them out
// one by one cost a pass over every list for each of them (a menu of a thousand graphics going
// at once); they go together before the next read of any list instead, and before a new graphic
// can take the place of one of them (no graphic joins the lists outside Prepare).
std::vector<const Graphic*>& Forgotten() {
    static std::vector<const Graphic*> all;
    return all;
}

}  // namespace

const std::vector<Canvas*>& Canvas::All() {
    return Canvases();
}

void Canvas::Forget(const Graphic* graphic) {
    if (!Canvases().empty()) Forgotten().push_back(graphic);
}

void Canvas::DropForgotten() {
    std::vector<const Graphic*>& gone = Forgotten();
    if (gone.empty()) return;
    std::sort(gone.begin(), gone.end());
    auto forgotten = [&](const Graphic* g) {
        return std::binary_search(gone.begin(), gone.end(), g);
    };
    for (Canvas* c : Canvases()) {
        std::erase_if(c->graphics_, forgotten);
        std::erase_if(c->previous_, forgotten);
        std::erase_if(c->order_, forgotten);
    }
    gone.clear();
}

const std::vector<Graphic*>& Canvas::Graphics() const {
    DropForgotten();
    return graphics_;
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = Owner()->Parent(); o; o = o->Parent()) {
        const RectTransform* rt = RectTransform::Of(o);
        if (rt && rt->canvas && rt->canvas->IsActiveAndEnabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const SceneObject* o = Owner()->Parent(); o; o = o->Parent()) {
        const RectTransform* rt = RectTransform::Of(o);
        if (rt && rt->canvas && rt->canvas->IsActiveAndEnabled()) root = rt->canvas;
    }
    return root;
}

bool Canvas::IsOverlay() const {
    return renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera_);
}

Camera* Canvas::EventCamera() const {
    if (IsOverlay()) return nullptr;
    if (Camera* c = worldCamera_.Get()) return c;
    return Camera::Main();
}

Vector2 Canvas::SurfaceSize() const {
    if (IsOverlay())
        return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const Camera* cam = worldCamera_.Get();
    return {static_cast<float>(cam->PixelWidth()), static_cast<float>(cam->PixelHeight())};
}

float Canvas::RasterScale() const {
    if (renderMode_ != RenderMode::WorldSpace) return scaleFactor_;
    const Camera* cam = EventCamera();
    const float perUnit = cam ? cam->PixelHeight() / (2 * cam->OrthographicSize()) : 1.0f;
    return std::fabs(Owner()->LossyScale().y) * perUnit;
}

void Canvas::UpdateRootRect() {
    if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rt = RectTransform::Ensure(Owner());
    const Vector2 surface = SurfaceSize();
    float unitScale;
    Vector3 world;
    if (IsOverlay()) {
        unitScale = scaleFactor_;
        world = {surface.x / 2, surface.y / 2, 0};
    } else {
        const Camera* cam = worldCamera_.Get();
        unitScale = scaleFactor_ * 2 * cam->OrthographicSize() / surface.y;
        const Vector3 c = cam->Owner()->Position();
        world = {c.x, c.y, c.z + planeDistance_};
    }
    SceneObject* o = Owner();
    const Vector3 scale{unitScale, unitScale, 1};
    if (!(o->LocalScale() == scale)) o->SetLocalScale(scale);
    Vector3 local = world;
    if (o->Parent()) local = o->Parent()->WorldMatrix().InverseAffine().MultiplyPoint(world);
    if (o->LocalPosition().z != local.z) {
        o->SetLocalPosition({o->LocalPosition().x, o->LocalPosition().y, local.z});
    }
    const Vector2 size = surface / scaleFactor_;
    if (!(rt->SizeDelta() == size) || !(rt->AnchoredPosition() == Vector2{local.x, local.y}) ||
        !(rt->Pivot() == Vector2{0.5f, 0.5f})) {
        rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {local.x, local.y}, size);
    }
}

void Canvas::Prepare() {
    DropForgotten();
    graphics_.clear();
    if (!IsRootCanvas()) return;
    Matrix4 parentWorld;
    if (SceneObject* p = Owner()->Parent()) parentWorld = p->WorldMatrix();
    rasterScale_ = RasterScale();
    pops_.clear();
    hasStencil_ = false;
    Walk(Owner(), parentWorld, 1.0f, Clip{});
    if (graphics_ != previous_) orderDirty_ = true;
    // Pictures placed in shared pages (or taken out) since the sort change what batches.
    if (atlasGeneration_ != TextureAtlas::Generation()) {
        atlasGeneration_ = TextureAtlas::Generation();
        orderDirty_ = true;
    }
    for (Graphic* g : graphics_) {
        if (g->Frame().changed) {
            orderDirty_ = true;
            g->Frame().changed = false;
        }
    }
    if (orderDirty_) {
        SortForBatching();
        previous_ = graphics_;
        orderDirty_ = false;
    }
}

void Canvas::Walk(SceneObject* object, const Matrix4& parentWorld, float alpha, const Clip& clip) {
    if (!object->ActiveSelf()) return;
    RectTransform* rt = RectTransform::Of(object);
    const Matrix4 world = parentWorld * TransformCache::Local(*object);
    float a = alpha;
    if (rt && rt->canvasGroup && rt->canvasGroup->IsActiveAndEnabled()) {
        a = (rt->canvasGroup->IgnoreParentGroups() ? 1.0f : alpha) * rt->canvasGroup->Alpha();
    }
    Graphic* g = rt ? rt->graphic : nullptr;
    bool drawSelf = g && g->IsActiveAndEnabled();
    Clip inner = clip;
    // A mask by shape draws even when hidden: its shape fills the stencil for its children.
    const bool shapeMask = drawSelf && rt->clipper && rt->clipper->IsActiveAndEnabled() &&
                           rt->clipper->ClipsByShape() && clip.stencil < 255;
    bool hidden = false;
    if (shapeMask) {
        inner.stencil = clip.stencil + 1;
        hidden = !rt->clipper->ShowsOwnGraphic();
        hasStencil_ = true;
    }
    if (rt && rt->clipper && rt->clipper->IsActiveAndEnabled()) {
        if (!shapeMask) drawSelf = drawSelf && rt->clipper->ShowsOwnGraphic();
        const Rect r = rt->GetRect();
        const Vector3 p0 = world.MultiplyPoint({r.xMin(), r.yMin(), 0});
        const Vector3 p1 = world.MultiplyPoint({r.xMax(), r.yMax(), 0});
        float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
        float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        if (inner.on) {
            x0 = std::max(x0, inner.x0);
            y0 = std::max(y0, inner.y0);
            x1 = std::min(x1, inner.x1);
            y1 = std::min(y1, inner.y1);
        }
        inner = {true, x0, y0, std::max(x0, x1), std::max(y0, y1), inner.stencil};
    }
    if (drawSelf) {
        Graphic::FrameState& f = g->Frame();
        if (f.clipped != clip.on || f.cx0 != clip.x0 || f.cy0 != clip.y0 || f.cx1 != clip.x1 ||
            f.cy1 != clip.y1) {
            f.clipped = clip.on;
            f.cx0 = clip.x0;
            f.cy0 = clip.y0;
            f.cx1 = clip.x1;
            f.cy1 = clip.y1;
            f.changed = true;
        }
        const int masks = shapeMask ? inner.stencil : 0;
        if (f.stencil != clip.stencil || f.masks != masks || f.hidden != hidden) {
            f.stencil = clip.stencil;
            f.masks = masks;
            f.hidden = hidden;
            f.changed = true;
        }
        g->PrepareForCanvas(rasterScale_);
        g->UpdateFrame(world, a, static_cast<int>(graphics_.size()));
        graphics_.push_back(g);
    } else if (g) {
        g->UpdateFrame(world, a, -1);
    }
    for (SceneObject* child : object->Children())
        Walk(child, world, a, inner);
    if (shapeMask) pops_.push_back({graphics_.size() - 1, g, inner.stencil});
}

void Canvas::SortForBatching() {
    if (hasStencil_) {
        // Masks open and close their levels around their children: no reordering across them.
        order_ = graphics_;
        return;
    }
    const size_t n = graphics_.size();
    depthScratch_.assign(n, 0);
    keyScratch_.assign(n, 0);
    std::vector<BatchKey>& keys = keys_;
    keys.clear();
    for (size_t i = 0; i < n; ++i) {
        Graphic* g = graphics_[i];
        if (g->Mesh().SubMeshes().size() > 1) {
            // Several textures: it never shares a draw.
            keyScratch_[i] = -1 - static_cast<int>(i);
            continue;
        }
        const BatchKey k = KeyOf(g);
        // Neighbours mostly share a key: the last one found is tried first.
        auto it = !keys.empty() && i > 0 && keyScratch_[i - 1] >= 0 &&
                          keys[static_cast<size_t>(keyScratch_[i - 1])] == k
                      ? keys.begin() + keyScratch_[i - 1]
                      : std::find(keys.begin(), keys.end(), k);
        if (it == keys.end()) {
            keys.push_back(k);
            keyScratch_[i] = static_cast<int>(keys.size()) - 1;
        } else {
            keyScratch_[i] = static_cast<int>(it - keys.begin());
        }
    }
    // A graphic drawn over another with a different key must come after it: its depth is one
    // more. Over one with the same key it may share that depth. Graphics of equal depth never
    // overlap, so sorting by depth and then key keeps what is visible unchanged.
    boxes_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const auto& f = graphics_[i]->Frame();
        boxes_[i] = {f.x0, f.y0, f.x1, f.y1};
    }
    overlaps_.Compute(boxes_, keyScratch_, depthScratch_);
    indexScratch_.resize(n);
    std::iota(indexScratch_.begin(), indexScratch_.end(), 0);
    // Indices break ties, so the plain sort is as stable as it needs to be (and needs no buffer).
    std::sort(indexScratch_.begin(), indexScratch_.end(), [&](int a, int b) {
        if (depthScratch_[a] != depthScratch_[b]) return depthScratch_[a] < depthScratch_[b];
        if (keyScratch_[a] != keyScratch_[b]) return keyScratch_[a] < keyScratch_[b];
        return a < b;
    });
    order_.clear();
    for (int i : indexScratch_)
        order_.push_back(graphics_[static_cast<size_t>(i)]);
}

bool Canvas::IsDrawnBy(const Camera& camera) const {
    if (!IsRootCanvas()) return false;
    if (IsOverlay()) return false;
    if (renderMode_ == RenderMode::ScreenSpaceCamera) return worldCamera_.Get() == &camera;
    return Drawable::IsDrawnBy(camera);
}

namespace {

Material* StencilMaterial() {
    static std::shared_ptr<Material> m = Material::Create("Hidden/StencilMask");
    return m.get();
}

}  // namespace

void Canvas::Emit(RenderContext& context, Graphic* g, DrawKey key, int& batches, DrawKey& last) {
    DrawBatcher& batcher = context.batcher;
    const Graphic::FrameState& f = g->Frame();
    const VertexHelper& mesh = g->Mesh();
    const auto& indices = mesh.Indices();
    const auto& subs = mesh.SubMeshes();
    const size_t subCount = subs.empty() ? 1 : subs.size();
    for (size_t s = 0; s < subCount; ++s) {
        const size_t first = subs.empty() ? 0 : subs[s].firstIndex;
        const size_t end =
            subs.empty() || s + 1 == subs.size() ? indices.size() : subs[s + 1].firstIndex;
        if (end <= first) continue;
        key.texture = SubMeshTexture(g, s);
        batcher.AddShape(key, f.world.data(), static_cast<int>(f.world.size()),
                         indices.data() + first, static_cast<int>(end - first));
        // Counted by what the batcher drew it from (a picture is placed in its page by then).
        DrawKey batched = key;
        batched.texture = BatchTextureOf(key.texture);
        if (!(batched == last)) ++batches;
        last = batched;
    }
}

void Canvas::Draw(RenderContext& context) {
    DropForgotten();
    if (!context.camera && !IsOverlay()) return;
    if (!IsRootCanvas()) return;
    DrawBatcher& batcher = context.batcher;
    int batches = 0;
    DrawKey last;
    size_t nextPop = 0;
    Material* stencil = hasStencil_ ? StencilMaterial() : nullptr;
    auto level = [](StencilState::Op op, int ref, bool color) {
        return StencilState{op, static_cast<uint8_t>(ref), color};
    };
    for (size_t index = 0; index < order_.size(); ++index) {
        Graphic* g = order_[index];
        const Graphic::FrameState& f = g->Frame();
        if (g->Depth() >= 0 && !f.world.empty() && !Outside(f)) {
            DrawKey key;
            key.material = g->MaterialForRendering();
            if (key.material) {
                if (f.clipped) {
                    key.clipped = true;
                    key.clip = batcher.ToPixels(f.cx0, f.cy0, f.cx1, f.cy1);
                }
                if (f.stencil > 0) key.stencil = level(StencilState::Op::Test, f.stencil, true);
                if (f.masks > 0 && stencil) {
                    DrawKey write = key;
                    write.material = stencil;
                    write.stencil = level(StencilState::Op::Push, f.masks, false);
                    Emit(context, g, write, batches, last);
                    key.stencil = level(StencilState::Op::Test, f.masks, true);
                }
                if (!f.hidden && !Invisible(key.material, f)) Emit(context, g, key, batches, last);
            }
        }
        // Masks whose last child this was close their level again.
        for (; nextPop < pops_.size() && pops_[nextPop].after <= index; ++nextPop) {
            const MaskPop& p = pops_[nextPop];
            const Graphic::FrameState& mf = p.mask->Frame();
            if (!stencil || mf.world.empty() || p.mask->Depth() < 0) continue;
            DrawKey undo;
            undo.material = stencil;
            if (mf.clipped) {
                undo.clipped = true;
                undo.clip = batcher.ToPixels(mf.cx0, mf.cy0, mf.cx1, mf.cy1);
            }
            undo.stencil = level(StencilState::Op::Pop, p.level, false);
            Emit(context, p.mask, undo, batches, last);
        }
    }
    lastBatches_ = batches;
}

void Canvas::OnEnable() {
    Canvases().push_back(this);
    RectTransform::Ensure(Owner())->canvas = this;
    RenderSystem::AddDrawable(this);
    RenderSystem::AddOverlay(this);
    UiSystem::Ensure();
    orderDirty_ = true;
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
    if (RectTransform* rt = RectTransform::Of(Owner()); rt && rt->canvas == this)
        rt->canvas = nullptr;
    RenderSystem::RemoveDrawable(this);
    RenderSystem::RemoveOverlay(this);
    graphics_.clear();
    previous_.clear();
    order_.clear();
}

void Canvas::Bind(Binder& b) {
    b.Value("renderMode", renderMode_);
    b.OptionalRef("worldCamera", worldCamera_);
    b.Value("planeDistance", planeDistance_);
    b.Value("sortingOrder", sortingOrder_);
    b.Value("scaleFactor", scaleFactor_);
    b.Value("referencePixelsPerUnit", referencePixelsPerUnit_);
}

}  // namespace platform

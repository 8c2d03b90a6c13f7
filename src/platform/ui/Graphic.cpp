/*
 * Turns a drawable's colour, rectangle and modifiers into a local mesh, then into tinted world
 * vertices with bounds, redoing each stage only when its inputs differ. Setters just raise flags.
 * UpdateFrame does the work in a fixed order: rebuild the mesh, advance the fade, compare with the
 * stored frame state, and rewrite that state if something moved. Hit testing walks the same chain
 * of parents that is used to find the canvas.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cstring>

#include "platform/assets/Binder.h"
#include "platform/core/FastCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/MeshModifier.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void Graphic::SetColor(const Color& c) {
    if (color_ == c) return;
    color_ = c;
    // The colour is baked into the vertices by OnPopulateMesh, so a new one needs a rebuild,
    // unlike the tint, which UpdateFrame multiplies in afterwards.
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    SetMaterialDirty();
}

Material* Graphic::MaterialForRendering() const {
    return material_ ? material_.get() : DefaultMaterials::Ui();
}

Texture* Graphic::MainTexture() const {
    return Texture::White().get();
}

Texture* Graphic::MaterialTextureOrWhite() const {
    if (material_) {
        if (auto t = material_->MainTexture()) return t.get();
    }
    return Texture::White().get();
}

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(Owner());
}

Canvas* Graphic::GetCanvas() const {
    Canvas* nearest = NearestCanvas();
    return nearest ? nearest->RootCanvas() : nullptr;
}

Canvas* Graphic::NearestCanvas() const {
    for (const SceneObject* o = Owner(); o; o = o->Parent()) {
        const RectTransform* rt = RectTransform::Of(o);
        // A disabled canvas is passed over, so the search continues with its parents.
        if (rt && rt->canvas && rt->canvas->IsActiveAndEnabled()) return rt->canvas;
    }
    return nullptr;
}

void Graphic::SetTintColor(const Color& c) {
    // A fade left running would overwrite this tint at the next EvaluateFade.
    fade_.active = false;
    tint_ = c;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRgb) {
    // Brings the tint up to now, so that a fade interrupting another starts from the colour
    // reached: alpha going from 1 to 0 over 2 seconds and interrupted after 0.5 starts again from
    // 0.75. There is one fade slot, so channels left out of the new fade stop where they are.
    EvaluateFade();
    Color to = target;
    if (!useRgb) {
        to.r = tint_.r;
        to.g = tint_.g;
        to.b = tint_.b;
    }
    if (!useAlpha) to.a = tint_.a;
    // Applying the target at once also keeps a zero duration out of the division in EvaluateFade.
    if (duration <= 0 || !IsActiveAndEnabled()) {
        SetTintColor(to);
        return;
    }
    fade_.active = true;
    fade_.from = tint_;
    fade_.to = to;
    fade_.unscaled = ignoreTimeScale;
    fade_.start = ignoreTimeScale ? Time::UnscaledSeconds() : Time::Seconds();
    fade_.duration = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::EvaluateFade() {
    if (!fade_.active) return;
    const double now = fade_.unscaled ? Time::UnscaledSeconds() : Time::Seconds();
    const float t = static_cast<float>((now - fade_.start) / fade_.duration);
    if (t >= 1) {
        tint_ = fade_.to;
        fade_.active = false;
    } else {
        tint_ = Color::Lerp(fade_.from, fade_.to, t);
    }
}

void Graphic::SetVerticesDirty() {
    meshDirty_ = true;
}

void Graphic::SetMaterialDirty() {
    frame_.changed = true;
}

void Graphic::Rebuild() {
    if (!meshDirty_) return;
    // Cleared before the mesh is filled, so a SetVerticesDirty made while filling or modifying it
    // leads to another rebuild instead of being lost.
    meshDirty_ = false;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    SceneObject* o = Owner();
    // Modifiers run in component order, each on the mesh the previous one left.
    for (size_t i = 0; i < o->Components().size(); ++i) {
        auto* m = FastCast::To<MeshModifier>(o->Components()[i].get());
        if (m && m->IsActiveAndEnabled()) m->ModifyMesh(mesh_);
    }
    ++meshRevision_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    vh.AddRect(r.min(), r.max(), Color32::From(color_), {0, 0}, {1, 1});
}

void Graphic::UpdateFrame(const Matrix4& world, float groupAlpha, int depth) {
    depth_ = depth;
    Rebuild();
    EvaluateFade();
    const std::array<float, 4> factor{tint_.r, tint_.g, tint_.b, tint_.a * groupAlpha};
    FrameState& f = frame_;
    // The revision starts at different values here and in the frame state, so the first call
    // always gets past this test. The depth is already stored by then, as it can change while the
    // vertices stay the same.
    if (f.meshRevision == meshRevision_ && factor == f.factor &&
        std::memcmp(f.matrix.m.data(), world.m.data(), sizeof(float) * 16) == 0) {
        return;
    }
    f.meshRevision = meshRevision_;
    f.factor = factor;
    f.matrix = world;
    f.changed = true;
    const auto& local = mesh_.Vertices();
    f.world.resize(local.size());
    const bool plain = factor[0] == 1 && factor[1] == 1 && factor[2] == 1 && factor[3] == 1;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < local.size(); ++i) {
        Vertex v = local[i];
        v.position = world.MultiplyPoint(v.position);
        if (!plain) {
            // Adding 0.5 rounds to the nearest step: 255 at a factor of 0.5 gives 128.
            v.color.r = static_cast<uint8_t>(v.color.r * factor[0] + 0.5f);
            v.color.g = static_cast<uint8_t>(v.color.g * factor[1] + 0.5f);
            v.color.b = static_cast<uint8_t>(v.color.b * factor[2] + 0.5f);
            v.color.a =
                static_cast<uint8_t>(std::clamp(v.color.a * factor[3] + 0.5f, 0.0f, 255.0f));
        }
        // The first vertex seeds the bounds; starting from zero would stretch a mesh spanning 100
        // to 200 back to 0. An empty mesh keeps all four at 0.
        if (i == 0) {
            x0 = x1 = v.position.x;
            y0 = y1 = v.position.y;
        } else {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        f.world[i] = v;
    }
    f.x0 = x0;
    f.y0 = y0;
    f.x1 = x1;
    f.y1 = y1;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint,
                                                            eventCamera)) {
        return false;
    }
    // One enabled filter on this object or any parent is enough to refuse the point.
    for (const SceneObject* o = Owner(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            const auto* filter = FastCast::To<const RaycastFilter>(c.get());
            if (filter && c->IsActiveAndEnabled() &&
                !filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                return false;
            }
        }
    }
    return CanvasGroup::BlocksRaycastsAt(Owner());
}

void Graphic::OnEnable() {
    RectTransform* rt = RectTransform::Ensure(Owner());
    rt->graphic = this;
    SetAllDirty();
}

void Graphic::OnDisable() {
    // Another graphic enabled later on the same object may have taken the slot, and its entry must
    // stay.
    if (RectTransform* rt = RectTransform::Of(Owner()); rt && rt->graphic == this)
        rt->graphic = nullptr;
    depth_ = -1;
    Canvas::Forget(this);
}

void Graphic::OnTransformParentChanged() {
    SetAllDirty();
}

void Graphic::Bind(Binder& b) {
    // The fields are handed over directly, not through the setters, so this marks nothing dirty;
    // OnEnable does.
    b.Value("color", color_);
    b.Value("material", material_);
    b.Value("raycastTarget", raycastTarget_);
}

}  // namespace platform

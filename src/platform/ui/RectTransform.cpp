/*
 * Places an object from its anchors, pivot, anchored position and size delta, and keeps its local
 * x and y equal to the result. Setters store a value and call Place, which writes the local
 * position and remembers both that position and the anchor reference behind it. Sync compares the
 * object with that memory and turns an outside move into a new anchored position, so it must run
 * before a change that leads to Place. When the rectangle itself changes, Place tells the object's
 * listeners and refreshes the child rectangles, which do the same in turn.
 */
#include "platform/ui/RectTransform.h"

#include <typeinfo>

#include "platform/assets/Binder.h"
#include "platform/core/FastCast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectChangeListener.h"

namespace platform {
namespace {

// Interpolates each axis by its own factor, because a pivot can differ in x and y.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* RectTransform::Of(const SceneObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->Components()) {
        const Component& component = *c;
        // An exact type match finds every RectTransform because the class is final, and it makes
        // the static_cast valid.
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

RectTransform* RectTransform::Ensure(SceneObject* object) {
    if (RectTransform* rt = Of(object)) return rt;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    return Owner() ? Of(Owner()->Parent()) : nullptr;
}

// Zero when the parent is missing or has no RectTransform; the anchors then add nothing and
// sizeDelta alone is the size.
Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = ParentRect();
    return p ? p->GetRect().size() : Vector2{};
}

// The anchor point in the parent's local space, where the parent's pivot is the origin. With a
// parent 200 wide and pivot 0.5, pr.x is -100; anchors 0 and 0.5 with an own pivot of 0.5 give t =
// 0.25, so the reference is -100 + 50 = -50.
Vector2 RectTransform::Reference() const {
    const RectTransform* p = ParentRect();
    const Rect pr = p ? p->GetRect() : Rect{};
    const Vector2 t = Lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * t.x, pr.y + pr.height * t.y};
}

// Reads the parent's rectangle anew on each call, up the chain of parents. For a parent 200 wide,
// anchors 0 to 1 and sizeDelta -20, the width is 180, and pivot 0.5 puts the left edge at -90.
Rect RectTransform::GetRect() const {
    const Vector2 ps = ParentSize();
    const Vector2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Sync() const {
    if (!placed_ || !Owner()) return;
    const Vector3& lp = Owner()->LocalPosition();
    // An exact comparison is enough, since placedLocal_ holds the very values Place asked for. A
    // change of z alone is ignored.
    if (lp.x != placedLocal_.x || lp.y != placedLocal_.y) {
        // Someone moved the object: its anchored position follows.
        anchoredPosition_ = {lp.x - placedReference_.x, lp.y - placedReference_.y};
        // Subtracting the remembered reference, not a fresh one, keeps a parent resize since the
        // last placement from being mistaken for part of the move.
        placedLocal_ = {lp.x, lp.y};
    }
}

void RectTransform::Place(bool notify) {
    if (!Owner()) return;
    const Vector2 ref = Reference();
    const Vector2 local = ref + anchoredPosition_;
    const Vector3& lp = Owner()->LocalPosition();
    // Layout governs x and y; z is carried over from the object.
    if (lp.x != local.x || lp.y != local.y) Owner()->SetLocalPosition({local.x, local.y, lp.z});
    // The reference and position are stored as a pair before anyone is notified, so a listener
    // that reads AnchoredPosition gets a consistent answer from Sync.
    placedReference_ = ref;
    placedLocal_ = local;
    placed_ = true;
    const Rect r = GetRect();
    // A pivot change counts too, because it shifts the rectangle's x and y. A mere move leaves the
    // rectangle equal and stops here.
    if (!(r == lastRect_)) {
        lastRect_ = r;
        ++dimensionsRevision_;
        if (notify) NotifyDimensions();
    }
}

void RectTransform::NotifyDimensions() {
    SceneObject* o = Owner();
    // The index and the size are read again on each turn, because a listener may add components
    // while it runs.
    for (size_t i = 0; i < o->Components().size(); ++i) {
        if (auto* l = FastCast::To<RectChangeListener>(o->Components()[i].get())) {
            l->OnRectTransformDimensionsChange();
        }
    }
    // Children depend on this rectangle, so they are placed again. The recursion ends at a child
    // whose own rectangle stays the same, such as one with equal anchors, which moves without
    // resizing.
    for (SceneObject* child : o->Children()) {
        if (RectTransform* c = Of(child)) c->Refresh();
    }
}

void RectTransform::Refresh() {
    Sync();
    Place(true);
}

void RectTransform::Awake() {
    // Without bound data, the object's present position is taken over as the anchored position.
    // With bound data, the anchored position wins and Place moves the object.
    if (!bound_) {
        const Vector3& lp = Owner()->LocalPosition();
        const Vector2 ref = Reference();
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    }
    Place(true);
}

void RectTransform::OnTransformParentChanged() {
    if (!placed_) return;
    const Vector3& lp = Owner()->LocalPosition();
    // Sync is not used here because its remembered reference belongs to the old parent. If the
    // local position did not change, the anchored position is kept and applied to the new parent's
    // anchors.
    if (lp.x != placedLocal_.x || lp.y != placedLocal_.y) {
        // The move kept the world position: keep the place under the new parent.
        const Vector2 ref = Reference();
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    }
    Place(true);
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Takes in an outside move first; otherwise Place would put the object back at its old
    // anchored position. The other single-value setters do the same.
    Sync();
    anchorMin_ = v;
    Place(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Place(true);
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Place(true);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    Place(true);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    sizeDelta_ = v;
    Place(true);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
    // No Sync is needed, since the anchored position it would update is replaced here.
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Place(true);
}

Vector2 RectTransform::OffsetMin() const {
    const Vector2 ap = AnchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 ap = AnchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // OffsetMin syncs through AnchoredPosition, so the fields changed below are current.
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    // Moving the pivot's share keeps the opposite corner fixed. With position 10, sizeDelta 100
    // and pivot 0.5 the offsets are -40 and 60; setting the lower one to -20 gives sizeDelta 80
    // and position 20, and the upper one is still 60.
    anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Place(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    Place(true);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Matrix4 m = Owner()->WorldMatrix();
    for (auto& p : c)
        p = m.MultiplyPoint(p);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    const int a = static_cast<int>(axis);
    // Solves the size formula for sizeDelta: a wanted size of 150 under a parent of 200 with
    // anchors 0 to 1 gives -50.
    At(sizeDelta_, a) = size - At(ParentSize(), a) * (At(anchorMax_, a) - At(anchorMin_, a));
    Place(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = size;
    // The anchored position refers to the pivot, so the pivot's distance from the edge is added to
    // the inset. For inset 10, size 100 and pivot 0.5, the left edge gives 60 and the right edge
    // -60. The other axis is untouched.
    At(anchoredPosition_, axis) =
        end ? -inset - size * (1 - At(pivot_, axis)) : inset + size * At(pivot_, axis);
    Place(true);
}

void RectTransform::Bind(Binder& b) {
    bound_ = true;
    b.Value("anchorMin", anchorMin_);
    b.Value("anchorMax", anchorMax_);
    b.Value("pivot", pivot_);
    b.Value("anchoredPosition", anchoredPosition_);
    b.Value("sizeDelta", sizeDelta_);
    // Offsets are the other way of giving a stretched rectangle: the corners' distances from the
    // anchors, which sets size and position together.
    if (b.Has("offsetMin") || b.Has("offsetMax")) {
        // Computed from the fields read above, so data that gives one offset is combined with the
        // other corner as it stands. Offsets take precedence over sizeDelta and anchoredPosition.
        Vector2 offMin{anchoredPosition_.x - sizeDelta_.x * pivot_.x,
                       anchoredPosition_.y - sizeDelta_.y * pivot_.y};
        Vector2 offMax{anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
                       anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
        b.Value("offsetMin", offMin);
        b.Value("offsetMax", offMax);
        sizeDelta_ = offMax - offMin;
        anchoredPosition_ = {offMin.x + sizeDelta_.x * pivot_.x,
                             offMin.y + sizeDelta_.y * pivot_.y};
    }
}

}  // namespace platform

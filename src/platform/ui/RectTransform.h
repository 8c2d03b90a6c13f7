#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Binder;
class CanvasGroup;
class Canvas;
class Graphic;
class RectClipper;
class SceneObject;

// The layout rectangle of an interface object, relative to its parent's rectangle.
//
// Anchors (normalised points of the parent's rectangle) and the pivot (normalised point of
// this rectangle) place it: the rectangle's size is parentSize * (anchorMax - anchorMin) +
// sizeDelta, and its pivot sits at anchoredPosition from the anchor reference point (the
// anchors' rectangle interpolated by the pivot). The object's local position is kept equal to
// that place, so moving the object (SetLocalPosition, tweens) moves its anchored position with
// it, and resizing a parent moves and stretches the children at once, as their anchors say.
// The rectangle (GetRect) is in the object's local space with the pivot at the origin.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The RectTransform of an object, or nullptr.
    static RectTransform* Of(const SceneObject* object);
    // The object's RectTransform, added when missing.
    static RectTransform* Ensure(SceneObject* object);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Sets the size along an axis keeping the anchors (sizeDelta adjusts for stretched anchors).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, at an inset from it, with a size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Several changes at once: SetAnchorMin... without re-placing in between.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    RectTransform* ParentRect() const;
    // Grows whenever the rectangle's size or pivot changes.
    uint32_t DimensionsRevision() const { return dimensionsRevision_; }
    // Re-places the object from its parent's current rectangle.
    void Refresh();

    void Bind(Binder& b);

    // Components of the same object that the interface's per-frame walk needs, registered by
    // those components while they are enabled.
    Graphic* graphic = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Canvas* canvas = nullptr;
    RectClipper* clipper = nullptr;

protected:
    void Awake() override;
    void OnTransformParentChanged() override;

private:
    Vector2 Reference() const;
    Vector2 ParentSize() const;
    void Sync() const;
    void Place(bool notify);
    void NotifyDimensions();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 placedReference_;
    mutable Vector2 placedLocal_;
    Rect lastRect_;
    bool placed_ = false;
    bool bound_ = false;
    uint32_t dimensionsRevision_ = 0;
};

}  // namespace platform

#pragma once

#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Binder;
class Camera;
class RectTransform;

// A viewport onto a larger content rectangle that the pointer drags and the wheel scrolls.
// Normalised positions run from 0 (left / bottom of the content in view) to 1 (right / top).
// Clamped keeps the content inside the view; Elastic lets it go past and springs back;
// Unrestricted lets it go anywhere. With inertia the content keeps moving after a drag,
// slowing down by decelerationRate per second.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* c);
    // The viewport; its own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    void SetElasticity(float e) { elasticity_ = e; }
    void SetInertia(bool v) { inertia_ = v; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    UiEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void Bind(Binder& b);

protected:
    void LateUpdate() override;

private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    float NormalizedAt(int axis);
    Vector2 ContentPosition() const;
    Camera* EventCamera() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    UiEvent<Vector2> onValueChanged_;

    Rect viewBounds_, contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::ScrollRect::MovementType,
               {"Unrestricted", platform::ScrollRect::MovementType::Unrestricted},
               {"Elastic", platform::ScrollRect::MovementType::Elastic},
               {"Clamped", platform::ScrollRect::MovementType::Clamped})

/*
 * Moves a content rectangle behind a viewport in response to drags, the wheel and normalized
 * positions, with inertia and an elastic or hard limit. UpdateBounds measures both rectangles in
 * the viewport's space, and CalculateOffset uses those bounds to say how far a planned move must
 * be corrected, so the bounds have to be fresh before it is called. Drag events position the
 * content directly, while LateUpdate tracks velocity, lets the content glide or spring back after
 * release, and reports changes to listeners.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The shown overstretch grows more slowly than the real one and stays below the view size. For 100
// units past the edge of a view of 100, it is (1 - 1/1.55) * 100, about 35.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves towards the target like a damped spring, with velocity carried between calls. From 100 to
// 0 with smoothTime 0.1 and dt 0.02, omega is 20, e about 0.67 and temp 40, so the result is 140 *
// 0.67, about 94.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower limit keeps the division below finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target; the result is then pinned there to prevent
    // swinging around it.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
}

void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = v;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    // Without an assigned viewport, the object's own rectangle serves as the view.
    return RectTransform::Of(Owner());
}

Camera* ScrollRect::EventCamera() const {
    Canvas* c = Owner()->GetComponentInParent<Canvas>();
    // A null result makes the coordinate conversions treat screen pixels as world units.
    return c ? c->RootCanvas()->EventCamera() : nullptr;
}

Vector2 ScrollRect::ContentPosition() const {
    return content_ ? content_->AnchoredPosition() : Vector2{};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* content = content_.Get();
    // With no view there is nothing to measure against, and the earlier bounds remain.
    if (!view) return;
    viewBounds_ = view->GetRect();
    if (!content) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the viewport's space.
    const Matrix4 toView =
        view->Owner()->WorldMatrix().InverseAffine() * content->Owner()->WorldMatrix();
    // Starts from inverted extremes so that the first corner replaces them. Taking the minimum and
    // maximum over the corners also covers rotated or scaled content.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& c : content->GetLocalCorners()) {
        const Vector3 p = toView.MultiplyPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Vector2 size{x1 - x0, y1 - y0};
    Vector2 center{(x0 + x1) / 2, (y0 + y1) / 2};
    // A content smaller than the view counts as the view's size, placed by its pivot.
    const Vector2 pivot = content->Pivot();
    const float excessX = viewBounds_.width - size.x, excessY = viewBounds_.height - size.y;
    if (excessX > 0) {
        // Adds the missing room on the side away from the pivot. On the y axis, content 40 high in
        // a view of 100 with pivot 1 moves its center down by 30, so its top edge stays where it
        // was.
        center.x -= excessX * (pivot.x - 0.5f);
        size.x = viewBounds_.width;
    }
    if (excessY > 0) {
        center.y -= excessY * (pivot.y - 0.5f);
        size.y = viewBounds_.height;
    }
    contentBounds_ = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

// Returns the correction to add to a move of delta; zero means the content still covers the view.
// With a view from 0 to 100 and content from 10 to 210, the x offset is -10. UpdateBounds makes
// the content at least as large as the view, so opposite edges cannot both leave a gap and one
// branch per axis is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min(), max = contentBounds_.max();
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.xMin()) {
            offset.x = viewBounds_.xMin() - min.x;
        } else if (max.x < viewBounds_.xMax()) {
            offset.x = viewBounds_.xMax() - max.x;
        }
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.yMax()) {
            offset.y = viewBounds_.yMax() - max.y;
        } else if (min.y > viewBounds_.yMin()) {
            offset.y = viewBounds_.yMin() - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its current value whatever the caller asks for.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (!(position == current)) {
        content->SetAnchoredPosition(position);
        // The stored bounds describe the old place, so they are measured again for later readers.
        UpdateBounds();
    }
}

float ScrollRect::NormalizedAt(int axis) {
    UpdateBounds();
    const float contentSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
    const float viewSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
    const float viewMin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
    const float contentMin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
    // Content that fits has no scroll range to divide by, so the answer is just one end or the
    // other.
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < 1e-4f)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // The share of the hidden length that lies before the view: with a view from 0 to 100 and
    // content from -50 to 250, it is 50 / 200 = 0.25. Zero is left or bottom, one is right or top.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedAt(0);
}
float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedAt(1);
}
Vector2 ScrollRect::NormalizedPosition() {
    return {NormalizedAt(0), NormalizedAt(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Pending layout could still change the content's size, so it is settled before measuring.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    UpdateBounds();
    const float contentSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
    const float viewSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
    const float hidden = contentSize - viewSize;
    // Inverse of NormalizedAt: value 0.25 with 200 hidden and the view starting at 0 puts the
    // content's start at -50. The value is not limited to 0 to 1 here.
    const float targetMin = (axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin()) - value * hidden;
    const float contentMin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
    Vector2 pos = content->AnchoredPosition();
    const float newPos = At(pos, axis) + targetMin - contentMin;
    if (std::abs(At(pos, axis) - newPos) > 0.01f) {
        At(pos, axis) = newPos;
        content->SetAnchoredPosition(pos);
        // Stops leftover inertia from carrying the content away from the requested place.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    UpdateBounds();
    // The pointer is recorded in the viewport's space, which does not move with the content, so
    // later differences measure pointer travel alone.
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.position,
                                                             EventCamera(), pointerStartLocal_);
    contentStartPosition_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left ||
        !IsActiveAndEnabled())
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.position,
                                                                  EventCamera(), local)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the elastic reduction below
    // does not build up from one event to the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds belong to the content's present place, so the correction is asked for the step
    // from there.
    const Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // The offset has just pulled the position back to the limit; subtracting the damped amount
        // lets it stick out a little, on the side it was dragged to.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Velocity is kept, so LateUpdate can continue the movement. The flag is cleared even when the
    // component is disabled.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled()) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel up (positive) shows what is above: the content moves down.
    delta.y *= -1;
    if (vertical_ && !horizontal_) {
        // With one free axis, the stronger of the two wheel directions drives it, so a sideways
        // wheel can scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = ContentPosition() + delta * scrollSensitivity_;
    // Clamped content is limited at once; elastic content may pass the edge and is brought back in
    // LateUpdate.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - ContentPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    UpdateBounds();
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                // Wheel scrolling triples the smoothing time, so the spring resists less while the
                // wheel is turning.
                const float smooth = scrolling_ ? elasticity_ * 3 : elasticity_;
                At(position, axis) = SmoothDamp(
                    At(position, axis), At(position, axis) + At(offset, axis), speed, smooth, dt);
                if (std::abs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is the fraction of velocity left after one second, which makes the
                // decay independent of frame rate: with rate 0.25 and dt 0.5, half remains.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::abs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // Inertia may have passed the edge in this step, so the limit is applied to the new
            // position.
            offset = CalculateOffset(position - ContentPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
        // Must precede the update of prevPosition_ below, or the measured movement would be zero.
        const Vector2 v = (ContentPosition() - prevPosition_) / dt;
        // Blending smooths uneven pointer movement: at dt 0.02, a fifth of the new velocity is
        // mixed in.
        velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
    }
    // Size changes of the view or content count as well, because they alter the normalized
    // position without any scrolling.
    if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(ContentPosition() == prevPosition_)) {
        onValueChanged_.Invoke(NormalizedPosition());
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = ContentPosition();
    }
    // Cleared after the spring has read it, so a wheel event affects one update.
    scrolling_ = false;
}

void ScrollRect::Bind(Binder& b) {
    // Both references may be absent: LateUpdate does nothing without content, and Viewport has its
    // own fallback.
    b.OptionalRef("content", content_);
    b.OptionalRef("viewport", viewport_);
    b.Value("horizontal", horizontal_);
    b.Value("vertical", vertical_);
    b.Value("movementType", movementType_);
    b.Value("elasticity", elasticity_);
    b.Value("inertia", inertia_);
    b.Value("decelerationRate", decelerationRate_);
    b.Value("scrollSensitivity", scrollSensitivity_);
    b.Event("onValueChanged", onValueChanged_);
}

}  // namespace platform

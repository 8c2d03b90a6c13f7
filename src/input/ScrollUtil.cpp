/*
 * Brings a selected button into a scroll view by shifting the normalized scroll position. The
 * button and viewport rectangles are first taken into the content's space, then ScrollInto turns
 * the overhang on one axis into a change of position, which the public methods write back. The
 * vertical form also sets the button's fade time from where the button lay before the scroll.
 */
#include "input/ScrollUtil.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace {

struct Box {
    platform::Vector2 min, max;
};

// The rectangle's corners taken through a matrix, as the box around them.
Box Bounds(const platform::RectTransform& rect, const platform::Matrix4& toSpace) {
    // Starts inside out, so that the first corner replaces both limits.
    Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const platform::Vector3& c : rect.GetWorldCorners()) {
        const platform::Vector3 p = toSpace.MultiplyPoint(c);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

struct Measure {
    Box button;  // grown by the spacing
    Box viewport;
    platform::Vector2 content;  // the content's own size
};

// Everything in the content's own space. False when a rectangle is missing.
bool MeasureInContent(platform::ScrollRect* scroll, platform::Selectable* button,
                      platform::Vector2 spacing, Measure& m) {
    // The pointers are checked before the content, viewport and button rectangles are looked up,
    // and m is filled only when all three exist.
    if (!scroll || !button) return false;
    platform::RectTransform* content = scroll->Content();
    platform::RectTransform* viewport = scroll->Viewport();
    platform::RectTransform* rect = platform::RectTransform::Of(button->Owner());
    if (!content || !viewport || !rect) return false;
    // World corners go through the inverse of the content's world matrix, which puts button,
    // viewport and content size in one unit.
    const platform::Matrix4 toContent = content->Owner()->WorldMatrix().InverseAffine();
    m.button = Bounds(*rect, toContent);
    // The spacing is applied after the conversion, so it counts in content units.
    m.button.min = m.button.min - spacing;
    m.button.max = m.button.max + spacing;
    m.viewport = Bounds(*viewport, toContent);
    m.content = content->GetRect().size();
    return true;
}

// Along one axis: moves the normalized position just far enough that [low, high] comes inside
// the view [viewLow, viewHigh], over content `size` long. False when the content does not
// scroll on that axis.
bool ScrollInto(float low, float high, float viewLow, float viewHigh, float size, float& position) {
    // The distance the view can travel, which the normalized range 0 to 1 spans. Content 1000 long
    // in a view of 400 leaves 600.
    const float scrollable = size - (viewHigh - viewLow);
    // Content that fits the view is turned away here, which also keeps the divisions below from
    // dividing by zero.
    if (!(scrollable > 0)) return false;
    // With 600 to travel, a button starting 150 below the view lowers the position by 150 / 600 =
    // 0.25; one already inside changes nothing.
    if (low < viewLow) position -= (viewLow - low) / scrollable;
    if (high > viewHigh) position += (high - viewHigh) / scrollable;
    return true;
}

}  // namespace

void ScrollUtil::GetCorners(platform::ScrollRect* scroll, platform::Selectable* button,
                            platform::Vector2 gridSpacing, platform::Vector3& buttonBottomLeft,
                            platform::Vector3& buttonTopRight,
                            platform::Vector3& viewportBottomLeft,
                            platform::Vector3& viewportTopRight) {
    platform::RectTransform* rect = button ? platform::RectTransform::Of(button->Owner()) : nullptr;
    platform::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    // The four outputs keep the caller's values when a rectangle is missing.
    if (!rect || !viewport) return;
    const auto b = rect->GetWorldCorners();
    const auto v = viewport->GetWorldCorners();
    // Of the four corners, 0 is the bottom left and 2 the top right, diagonally opposite.
    buttonBottomLeft = b[0] - platform::Vector3(gridSpacing);
    buttonTopRight = b[2] + platform::Vector3(gridSpacing);
    viewportBottomLeft = v[0];
    viewportTopRight = v[2];
}

void ScrollUtil::ScrollToSelectedButtonVertical(platform::ScrollRect* scroll,
                                                platform::Selectable* button,
                                                platform::Vector2 gridSpacing) {
    Measure m;
    if (!MeasureInContent(scroll, button, gridSpacing, m)) return;
    const float a = m.button.min.y, c = m.button.max.y;
    const float b = m.viewport.min.y, d = m.viewport.max.y;
    float position = scroll->VerticalNormalizedPosition();
    // When the content does not scroll vertically, the button's colours are left alone too.
    if (!ScrollInto(a, c, b, d, m.content.y, position)) return;
    scroll->SetVerticalNormalizedPosition(position);
    // The button's height including the spacing on both sides.
    const float e = std::abs(a - c);
    platform::ColorBlock colors = button->Colors();
    // In a view from 0 to 400 with a grown height of 100, a button at 50 to 150 or 320 to 420 gets
    // no fade, and one at 150 to 250 fades normally. The edges are those measured before the
    // scroll.
    colors.fadeDuration = (a < b + e || c > d - e) ? 0.0f : FadeDuration;
    button->SetColors(colors);
}

void ScrollUtil::ScrollToSelectedButtonHorizontal(platform::ScrollRect* scroll,
                                                  platform::Selectable* button,
                                                  platform::Vector2 gridSpacing) {
    Measure m;
    if (!MeasureInContent(scroll, button, gridSpacing, m)) return;
    // The position is read first because ScrollInto adjusts it in place.
    float position = scroll->HorizontalNormalizedPosition();
    if (!ScrollInto(m.button.min.x, m.button.max.x, m.viewport.min.x, m.viewport.max.x, m.content.x,
                    position)) {
        return;
    }
    scroll->SetHorizontalNormalizedPosition(position);
}

#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class ScrollRect;
class Selectable;
}  // namespace platform

// Scrolls a list just far enough that the newly selected button is wholly in view. Distances
// are measured in the content's own space, the space the normalised position is counted in,
// so the result is the same at any canvas scale.
class ScrollUtil {
public:
    // Vertical scroll-into-view of the button grown by gridSpacing on every side. A button
    // within one button height of the top or bottom edge changes colour at once (no fade), so
    // that its highlight keeps up with the scrolling; elsewhere it fades over 0.1 s.
    static void ScrollToSelectedButtonVertical(platform::ScrollRect* scroll,
                                               platform::Selectable* button,
                                               platform::Vector2 gridSpacing = {});
    // The horizontal twin, without the colour rule.
    static void ScrollToSelectedButtonHorizontal(platform::ScrollRect* scroll,
                                                 platform::Selectable* button,
                                                 platform::Vector2 gridSpacing = {});
    // In world space: the grown button's bottom-left and top-right corners and the viewport's.
    static void GetCorners(platform::ScrollRect* scroll, platform::Selectable* button,
                           platform::Vector2 gridSpacing, platform::Vector3& buttonBottomLeft,
                           platform::Vector3& buttonTopRight, platform::Vector3& viewportBottomLeft,
                           platform::Vector3& viewportTopRight);

    // Colour fade of a button away from the edges.
    static constexpr float FadeDuration = 0.1f;
};

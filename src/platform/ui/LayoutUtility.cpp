/*
 * Answers how large an object wants to be by asking the active layout elements on it and merging
 * their replies by priority. Groups and fitters can thus size children without knowing which
 * components supply the numbers.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/core/FastCast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Negative replies are skipped. A higher priority replaces the value even with a smaller one: 50
// at priority 1 beats 80 at priority 0, while at equal priority 80 wins. The fallback is returned
// when nothing replies.
template <class F>
float Property(const RectTransform* rect, F&& get, float fallback) {
    if (!rect || !rect->Owner()) return fallback;
    float value = fallback;
    int priority = -1000000;
    for (const auto& c : rect->Owner()->Components()) {
        const auto* e = FastCast::To<const ILayoutElement>(c.get());
        if (!e || !c->IsActiveAndEnabled()) continue;
        const float v = get(*e);
        if (v < 0) continue;
        const int p = e->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

// Never below the minimum: minimum 40 with preferred 30 gives 40.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float pref =
        axis == 0 ? Property(
                        rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                  : Property(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

// A null rectangle, or one without an owner, counts as ignored. A disabled LayoutElement does not
// take its object out.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect || !rect->Owner()) return true;
    const auto* le = rect->Owner()->GetComponent<LayoutElement>();
    return le && le->IsActiveAndEnabled() && le->IgnoreLayout();
}

}  // namespace platform

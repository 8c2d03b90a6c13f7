/*
 * Holds fixed sizes that an object reports to layouts in place of, or alongside, those of its
 * other layout elements. The setters just store values; they take effect when a layout pass next
 * reads the getters through LayoutUtility.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

class Binder;

// Overrides the sizes an element reports to layouts (values below 0: not overridden), or takes
// it out of its parent's layout group (ignoreLayout).
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return layoutPriority_; }
    void Bind(Binder& b);

private:
    bool ignoreLayout_ = false;
    // Negative means no opinion, and LayoutUtility skips it; 0 is a real override that can win
    // over a larger size of lower priority.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // The highest priority wins; between equal priorities the larger size does.
    int layoutPriority_ = 1;
};

}  // namespace platform

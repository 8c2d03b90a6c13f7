#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Children in one row or one column, spacing apart. With childControlWidth/Height the group
// sizes its children from their min, preferred and flexible sizes; childForceExpand gives every
// child a flexible size of at least 1 so that the spare room is shared out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    void SetChildForceExpandWidth(bool v) { forceExpandWidth_ = v; }
    void SetChildForceExpandHeight(bool v) { forceExpandHeight_ = v; }
    void SetChildControlWidth(bool v) { controlWidth_ = v; }
    void SetChildControlHeight(bool v) { controlHeight_ = v; }
    void SetReverseArrangement(bool v) { reverse_ = v; }
    void Bind(Binder& b);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool reverse_ = false;
};

}  // namespace platform

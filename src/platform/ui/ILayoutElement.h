#pragma once

namespace platform {

// What an interface element tells layout groups and size fitters about its size. Several on
// one object: the highest priority that gives a value (>= 0) wins. Flexible sizes below 0 mean
// none.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return 0; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rectangles: layout groups (their children's) and size fitters (their own).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Groups place their children; self controllers only size their own rectangle.
    virtual bool ControlsChildren() const = 0;
};

}  // namespace platform

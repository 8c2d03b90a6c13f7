#pragma once

namespace platform {

// Implemented by components that react when the rectangle of their object's RectTransform
// changes size or shape (graphics rebuild their mesh, layouts lay out again).
class RectChangeListener {
public:
    virtual ~RectChangeListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

}  // namespace platform

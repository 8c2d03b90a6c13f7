#pragma once

#include <cstdint>

namespace platform {

class Camera;
class DrawBatcher;
class SceneObject;

// What a drawable needs while a camera (or the screen overlay) draws it.
struct RenderContext {
    DrawBatcher& batcher;
    const Camera* camera = nullptr;  // nullptr while the screen overlay draws
    int targetWidth = 0;             // pixels of the surface drawn into
    int targetHeight = 0;
};

// Anything a camera draws as one unit in its sorted list: sprite and mesh renderers, and the
// interface canvases that render through a camera. Cameras order drawables by sorting group,
// sorting order, then depth (farther first), then the order in which they were enabled.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual SceneObject* DrawableObject() const = 0;
    virtual int SortingOrder() const = 0;
    // Whether this camera draws it: by default when its object's layer is in the culling mask.
    virtual bool IsDrawnBy(const Camera& camera) const;
    // Whether drawing it this frame would leave every pixel as it is (known only to some kinds;
    // false when unsure).
    virtual bool HasNothingToDraw() const { return false; }
    virtual void Draw(RenderContext& context) = 0;

    uint64_t DrawSequence() const { return drawSequence_; }
    void SetDrawSequence(uint64_t s) { drawSequence_ = s; }

private:
    uint64_t drawSequence_ = 0;
};

}  // namespace platform

#pragma once

#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector2.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Drawable.h"
#include "platform/ui/OverlapDepths.h"

namespace platform {

class Binder;
class Camera;
class Graphic;
class Material;
class Texture;
class RectTransform;

// The root of an interface: everything below it with a Graphic is drawn by it, in hierarchy
// order (with draws reordered only where nothing overlaps, so that neighbours with the same
// material and texture share one draw call).
//
// Render modes:
// - ScreenSpaceOverlay: drawn over all cameras straight onto the screen; its rectangle is the
//   screen divided by the scale factor.
// - ScreenSpaceCamera: fills the view of its world camera, drawn by that camera into whatever
//   the camera renders into; its rectangle is the camera's pixel size divided by the scale
//   factor. Without a camera it behaves as an overlay.
// - WorldSpace: an object in the world like any other, drawn by the cameras whose culling mask
//   has its layer; its rectangle is authored. The world camera is then its event camera.
// Canvases below another canvas are part of it.
class Canvas : public Component, public Drawable {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    int SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The camera pointer positions are converted with (nullptr for an overlay).
    Camera* EventCamera() const;
    // Interface units to pixels of the surface it is drawn on (for sharp glyphs).
    float RasterScale() const;
    bool IsOverlay() const;
    // Pixels of what a screen-space canvas covers: the screen, or its camera's view.
    Vector2 SurfaceSize() const;

    // Frame work, run by the interface's layout step: place the root rectangle, then walk the
    // tree (transforms, meshes, drawing order).
    void UpdateRootRect();
    void Prepare();
    // Graphics drawn this frame, in hierarchy order; their Depth() is their index here.
    const std::vector<Graphic*>& Graphics() const;
    // Draw calls the canvas makes (after batching), as of its last draw.
    int LastBatchCount() const { return lastBatches_; }

    static const std::vector<Canvas*>& All();
    // Drops a graphic that stops being drawn from every canvas's lists.
    static void Forget(const Graphic* graphic);

    SceneObject* DrawableObject() const override { return Owner(); }
    bool IsDrawnBy(const Camera& camera) const override;
    // No graphic to draw as of this frame's layout.
    bool HasNothingToDraw() const override { return graphics_.empty(); }
    void Draw(RenderContext& context) override;
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // What lets neighbouring graphics share a draw call.
    struct BatchKey {
        Material* material;
        Texture* texture;
        bool clipped;
        float cx0, cy0, cx1, cy1;
        bool operator==(const BatchKey&) const = default;
    };

private:
    struct Clip {
        bool on = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int stencil = 0;
    };
    // Where a mask's level closes again: after the graphic at `after` in drawing order.
    struct MaskPop {
        size_t after;
        Graphic* mask;
        int level;
    };
    void Emit(RenderContext& context, Graphic* g, DrawKey key, int& batches, DrawKey& last);
    void Walk(SceneObject* object, const Matrix4& parentWorld, float alpha, const Clip& clip);
    void SortForBatching();
    // Takes the graphics forgotten since the last time out of every canvas's lists.
    static void DropForgotten();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    std::vector<Graphic*> graphics_;
    std::vector<Graphic*> previous_;
    std::vector<Graphic*> order_;
    std::vector<int> depthScratch_;
    std::vector<int> keyScratch_;
    std::vector<int> indexScratch_;
    std::vector<BatchKey> keys_;
    std::vector<OverlapDepths::Box> boxes_;
    OverlapDepths overlaps_;
    std::vector<MaskPop> pops_;
    bool hasStencil_ = false;  // drawn in hierarchy order, so masks open and close in place
    bool orderDirty_ = true;
    uint32_t atlasGeneration_ = 0;  // of the shared pages, as of the last sort
    float rasterScale_ = 1;
    int lastBatches_ = 0;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::Canvas::RenderMode,
               {"ScreenSpaceOverlay", platform::Canvas::RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", platform::Canvas::RenderMode::ScreenSpaceCamera},
               {"WorldSpace", platform::Canvas::RenderMode::WorldSpace})

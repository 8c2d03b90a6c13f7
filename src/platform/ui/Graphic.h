#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Rect.h"
#include "platform/ui/RectChangeListener.h"
#include "platform/ui/VertexHelper.h"

namespace platform {

class Binder;
class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;

// Base of everything an interface canvas draws (images, raw images, texts): a colour, a
// material (the shared "UI/Default" one unless set), whether it catches the pointer, and a
// mesh in its rectangle's local space that is built again only when something it depends on
// changed (SetVerticesDirty). The canvas multiplies the mesh's colours by the alpha of the
// canvas groups above and by the graphic's fade tint (CrossFadeColor / CrossFadeAlpha, which
// selectables use for their colour transitions).
class Graphic : public Component, public RectChangeListener {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c);
    // The material set for this graphic, or nullptr when it uses the default.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);
    // The material it is drawn with.
    Material* MaterialForRendering() const;
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // The texture the mesh samples as "_MainTex" (white when none).
    virtual Texture* MainTexture() const;

    RectTransform* GetRectTransform() const;
    // The root canvas this graphic is drawn by (nullptr outside any canvas).
    Canvas* GetCanvas() const;
    // The closest enabled canvas above (or on) the graphic's object.
    Canvas* NearestCanvas() const;

    // The tint the canvas multiplies in, and fades of it over unscaled seconds.
    const Color& TintColor() const { return tint_; }
    void SetTintColor(const Color& c);
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRgb = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetAllDirty() {
        SetVerticesDirty();
        SetMaterialDirty();
    }
    // Builds the mesh now if it is out of date.
    void Rebuild();
    const VertexHelper& Mesh() const { return mesh_; }

    // Whether a pointer at this screen point hits this graphic: its rectangle contains the
    // point and no canvas group or raycast filter above says otherwise.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // Place in its canvas's drawing order this frame (-1 when not drawn).
    int Depth() const { return depth_; }

    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    // Called by the canvas each frame before the mesh is brought up to date.
    virtual void PrepareForCanvas(float rasterScale) { (void)rasterScale; }
    void Bind(Binder& b);

    // The canvas's per-frame view of the graphic (internal to the interface).
    struct FrameState {
        std::vector<Vertex> world;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // world bounds
        uint32_t meshRevision = ~0u;
        Matrix4 matrix;
        std::array<float, 4> factor{};
        bool clipped = false;
        float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // world clip rectangle
        int stencil = 0;                           // mask level it is drawn within (0: none)
        int masks = 0;        // the mask level its shape opens for its children (0: none)
        bool hidden = false;  // a mask that does not show its own graphic
        bool changed = true;
    };
    FrameState& Frame() { return frame_; }
    void UpdateFrame(const Matrix4& world, float groupAlpha, int depth);
    uint32_t MeshRevision() const { return meshRevision_; }

protected:
    // Fills the mesh; the default is the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    // For graphics without a texture of their own: the material's "_MainTex", else white.
    Texture* MaterialTextureOrWhite() const;

    Color color_ = Color::White();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;

private:
    void EvaluateFade();

    VertexHelper mesh_;
    bool meshDirty_ = true;
    uint32_t meshRevision_ = 0;
    Color tint_ = Color::White();
    struct Fade {
        bool active = false;
        Color from, to;
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    } fade_;
    int depth_ = -1;
    FrameState frame_;
};

}  // namespace platform

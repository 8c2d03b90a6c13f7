#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/TransformCache.h"

namespace platform {

class Binder;
class Material;

// Base of the components that draw in the world: a material (shared, or an instance of its own
// on request), a sorting order and an optional property block. A disabled renderer draws
// nothing.
class Renderer : public Component, public Drawable {
public:
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The renderer's own material: on first call a copy of the shared one replaces it.
    const std::shared_ptr<Material>& GetMaterial();
    int SortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Values used in place of the material's for this renderer's draws.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }

    SceneObject* DrawableObject() const override { return Owner(); }
    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    const Matrix4& WorldMatrix() { return transform_.World(*Owner()); }
    Material* EffectiveMaterial(Material* fallback) const;
    const MaterialPropertyBlock* Block() const { return block_.IsEmpty() ? nullptr : &block_; }

private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    int sortingOrder_ = 0;
    MaterialPropertyBlock block_;
    TransformCache transform_;
};

}  // namespace platform

/*
 * Adds an enabled renderer to RenderSystem's drawables and removes it when disabled, and swaps the
 * shared material for a private instance on request.
 */
#include "platform/render/Renderer.h"

#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

namespace platform {

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    // With no material the flag stays unset, so one set later is still copied.
    if (!ownMaterial_ && material_) {
        material_ = material_->Instance();
        ownMaterial_ = true;
    }
    return material_;
}

Material* Renderer::EffectiveMaterial(Material* fallback) const {
    return material_ ? material_.get() : fallback;
}

void Renderer::OnEnable() {
    RenderSystem::AddDrawable(this);
}

void Renderer::OnDisable() {
    RenderSystem::RemoveDrawable(this);
}

void Renderer::Bind(Binder& b) {
    b.Value("material", material_);
    b.Value("sortingOrder", sortingOrder_);
}

}  // namespace platform

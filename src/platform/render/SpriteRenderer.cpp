/*
 * Turns a sprite into one textured, tinted quad in the context's batcher. Draw takes corners and
 * texture coordinates from the sprite, describes the draw in a DrawKey, then fills the four
 * vertices that AddQuads returns. With no sprite or no material it adds nothing.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/assets/Binder.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Sprite.h"

namespace platform {

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite_) return;
    Material* material = EffectiveMaterial(DefaultMaterials::Sprite());
    if (!material) return;
    // Corners are relative to the pivot, so the world matrix puts the pivot at the object's
    // origin.
    const Matrix4& world = WorldMatrix();
    const auto corners = sprite_->Corners();
    auto uv = sprite_->Uv();
    if (flipX_) std::swap(uv[0], uv[2]);
    if (flipY_) std::swap(uv[1], uv[3]);
    DrawKey key;
    key.material = material;
    key.texture = sprite_->GetTexture().get();
    key.block = Block();
    // With None the key keeps its default stencil state.
    if (maskInteraction_ == MaskInteraction::VisibleInsideMask) {
        key.stencil.op = StencilState::Op::InsideSpriteMask;
    } else if (maskInteraction_ == MaskInteraction::VisibleOutsideMask) {
        key.stencil.op = StencilState::Op::OutsideSpriteMask;
    }
    Vertex* v = context.batcher.AddQuads(key, 1);
    // The tint travels in the vertices and not in the key, so sprites that differ only in colour
    // get equal keys.
    const Color32 c = Color32::From(color_);
    const float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
    const float us[4] = {uv[0], uv[0], uv[2], uv[2]};
    const float vs[4] = {uv[1], uv[3], uv[3], uv[1]};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = corners[static_cast<size_t>(i)];
        v[i].position = world.MultiplyPoint({p.x * fx, p.y * fy, 0});
        v[i].color = c;
        v[i].uv = {us[i], vs[i]};
    }
}

void SpriteRenderer::Bind(Binder& b) {
    Renderer::Bind(b);
    b.Value("sprite", sprite_);
    b.Value("color", color_);
    b.Value("flipX", flipX_);
    b.Value("flipY", flipY_);
    b.Value("maskInteraction", maskInteraction_);
}

}  // namespace platform

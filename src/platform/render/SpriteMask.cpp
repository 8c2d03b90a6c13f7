/*
 * Draws the mask's sprite as a single quad whose draw key carries the SpriteMaskWrite stencil
 * operation. Without a sprite or the stencil material it adds nothing to the batcher.
 */
#include "platform/render/SpriteMask.h"

#include "platform/assets/Binder.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace platform {

void SpriteMask::Draw(RenderContext& context) {
    if (!sprite_) return;
    // Created at the first draw that has a sprite and shared by all masks; a null result is kept
    // too, so later draws also stop below.
    static std::shared_ptr<Material> stencil = Material::Create("Hidden/StencilMask");
    if (!stencil) return;
    DrawKey key;
    key.material = stencil.get();
    key.texture = sprite_->GetTexture().get();
    key.stencil = {StencilState::Op::SpriteMaskWrite, 0, false};
    Vertex* v = context.batcher.AddQuads(key, 1);
    const Matrix4& world = WorldMatrix();
    const auto corners = sprite_->Corners();
    const auto uv = sprite_->Uv();
    // Same order as Corners: bottom-left, top-left, top-right, bottom-right.
    const float us[4] = {uv[0], uv[0], uv[2], uv[2]};
    const float vs[4] = {uv[1], uv[3], uv[3], uv[1]};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = corners[static_cast<size_t>(i)];
        v[i].position = world.MultiplyPoint({p.x, p.y, 0});
        v[i].color = Color32::White();
        v[i].uv = {us[i], vs[i]};
    }
}

void SpriteMask::Bind(Binder& b) {
    Renderer::Bind(b);
    b.Value("sprite", sprite_);
}

}  // namespace platform

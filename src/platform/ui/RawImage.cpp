/*
 * Draws a texture as a single tinted rectangle, with uvRect_ choosing the part shown. Setters mark
 * what must be rebuilt, and OnPopulateMesh later makes the mesh from the current fields.
 */
#include "platform/ui/RawImage.h"

#include "platform/assets/Binder.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    SetAllDirty();
}

void RawImage::SetUvRect(const Rect& r) {
    // The texture part is stored in the mesh corners, so only the vertices need rebuilding.
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    const Texture* t = MainTexture();
    if (!rt || !t) return;
    // Anchors are brought together first, so the size delta is the full size. A 256 by 128 texture
    // with a uvRect 0.5 wide and 1 high gives 128 by 128.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({t->Width() * uvRect_.width, t->Height() * uvRect_.height});
}

Texture* RawImage::MainTexture() const {
    if (texture_) return texture_.get();
    return MaterialTextureOrWhite();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect r = rt->GetRect();
    vh.AddRect(r.min(), r.max(), Color32::From(color_), uvRect_.min(), uvRect_.max());
}

void RawImage::Bind(Binder& b) {
    Graphic::Bind(b);
    b.Value("texture", texture_);
    b.Value("uvRect", uvRect_);
}

}  // namespace platform

/*
 * Shows movies on a quad with one material for each mode: standard, wide and tall. SwitchTarget
 * chooses the mode, puts its material and size on the quad and returns the render target held as
 * that material's texture, for the movie to be decoded into. Fades reach the material and the
 * quad's enabled flag through DisplayAlpha, while moves act on videoPivot; Update advances both.
 * Clear hides the picture but keeps the targets, which ReleaseTargets then drops.
 */
#include "presentation/VideoRendering.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"

namespace {

using MoveAnim = Tellmark::Base::Sk2::MoveAnim;

MoveAnim2::Easing EasingOf(MoveAnim anim) {
    // Slow is the one value that eases; any other moves at constant speed.
    return anim == MoveAnim::Slow ? MoveAnim2::Easing::Cubic : MoveAnim2::Easing::Linear;
}

// The display as the fade sees it: its alpha is the current material's "_Alpha", its
// visibility the quad renderer's enabled flag.
class DisplayAlpha final : public AlphaTarget {
public:
    // Nothing of the material is stored here. Each call asks the display for its current one, so a
    // fade still running when the mode changes carries on with the new mode's material.
    explicit DisplayAlpha(VideoRendering* display) : display_(display) {}
    Kind GetKind() const override { return Kind::Video; }
    bool Alive() const override { return static_cast<bool>(display_); }
    float GetAlpha() const override { return display_->MaterialAlpha(); }
    void SetAlpha(float alpha) override { display_->SetMaterialAlpha(alpha); }
    bool GetEnabled() const override { return display_->RenderingEnabled(); }
    void SetEnabled(bool enabled) override { display_->SetRenderingEnabled(enabled); }

private:
    platform::Ref<VideoRendering> display_;
};

// The render target that a quad material shows, made at the size of its mode when missing.
std::shared_ptr<platform::RenderTarget> TargetOf(platform::Material* material,
                                                 const platform::Vector3& size) {
    if (!material) return nullptr;
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    std::shared_ptr<platform::Texture> texture = material->MainTexture();
    // A target is reused when both dimensions match. A plain image or a target of another size is
    // replaced, and the new target stays in the material, where the next call finds it. The cast
    // relies on the IsRenderTarget test.
    if (texture && texture->IsRenderTarget() && texture->Width() == width &&
        texture->Height() == height) {
        return std::static_pointer_cast<platform::RenderTarget>(texture);
    }
    auto target = platform::RenderTarget::Create(width, height);
    target->SetName("Movie" + std::to_string(width) + "x" + std::to_string(height));
    material->SetMainTexture(target);
    return target;
}

}  // namespace

VideoRendering::VideoRendering() = default;

VideoRendering::~VideoRendering() = default;

void VideoRendering::Bind(platform::Binder& b) {
    b.Ref("videoPivot", videoPivot);
    b.Ref("videoRenderer", videoRenderer);
    b.Value("fmvMaterial", fmvMaterial);
    b.Value("opaqueMaterialSp", opaqueMaterialSp);
    b.Value("opaqueWideMaterialSp", opaqueWideMaterialSp);
    b.Value("opaqueTallMaterialSp", opaqueTallMaterialSp);
    b.Value("mode", mode);
}

void VideoRendering::Awake() {
    move.SetTarget(videoPivot.Get());
    alpha.SetTarget(std::make_unique<DisplayAlpha>(this), true);
}

void VideoRendering::Update() {
    move.Update();
    alpha.Update();
}

void VideoRendering::OnDestroy() {
    // The materials are shared and can outlive this component, so an alpha left at 0 by a fade or
    // by Clear would stay with them. They are handed back opaque.
    for (const auto& m :
         {fmvMaterial, opaqueMaterialSp, opaqueWideMaterialSp, opaqueTallMaterialSp}) {
        if (m) m->SetFloat(alphaName, 1.0f);
    }
}

std::shared_ptr<platform::RenderTarget> VideoRendering::SwitchTarget(bool isWide, bool isTall) {
    platform::Vector3 size;
    // Wide wins when both flags are set.
    if (isWide) {
        mode = Mode::WideOpaque;
        size = wideSize;
    } else if (isTall) {
        mode = Mode::TallOpaque;
        size = tallSize;
    } else {
        mode = Mode::StandardOpaque;
        size = standardSize;
    }
    // Read after mode has been set, because ModeMaterial goes by it. The material may be null, in
    // which case the caller gets a null target.
    const std::shared_ptr<platform::Material>& material = ModeMaterial();
    if (platform::MeshRenderer* quad = videoRenderer.Get()) {
        quad->SetSharedMaterial(material);
        quad->Owner()->SetLocalScale({size.x * quadScale, size.y * quadScale, size.z * quadScale});
    }
    // Each switch puts the display at the back, so a caller that wants it in front must say so
    // after starting the movie.
    BringToBack();
    return TargetOf(material.get(), size);
}

const std::shared_ptr<platform::Material>& VideoRendering::ModeMaterial() const {
    switch (mode) {
        case Mode::StandardOpaque:
            return opaqueMaterialSp;
        case Mode::WideOpaque:
            return opaqueWideMaterialSp;
        case Mode::TallOpaque:
            return opaqueTallMaterialSp;
    }
    // The mode can be bound from scene data, so a number outside the enum is possible and is
    // reported rather than drawn with some other material.
    throw std::logic_error("VideoRendering: mode " + std::to_string(static_cast<int>(mode)) +
                           " is not supported");
}

float VideoRendering::MaterialAlpha() const {
    const platform::Material* m = ModeMaterial().get();
    // Without a material the display counts as fully transparent.
    return m ? m->GetFloat(alphaName) : 0.0f;
}

void VideoRendering::SetMaterialAlpha(float value) {
    if (platform::Material* m = ModeMaterial().get()) m->SetFloat(alphaName, value);
}

void VideoRendering::Clear() {
    // Both tweens are ended first; a fade still running would raise the alpha again at the next
    // update.
    move.End();
    alpha.End();
    // All three are set to 0, not just the current one, so a later switch to another mode does not
    // show its picture before the fade-in.
    for (const auto& m : {opaqueMaterialSp, opaqueWideMaterialSp, opaqueTallMaterialSp}) {
        if (m) m->SetFloat(alphaName, 0.0f);
    }
    // A transparent quad over the whole screen would still cost its fill every frame; the next
    // fade-in shows it again.
    SetRenderingEnabled(false);
}

void VideoRendering::ReleaseTargets() {
    for (const auto& m : {opaqueMaterialSp, opaqueWideMaterialSp, opaqueTallMaterialSp}) {
        // Textures that are not render targets stay in place. After this, SwitchTarget finds no
        // target and creates a new one.
        if (m && m->MainTexture() && m->MainTexture()->IsRenderTarget()) m->SetMainTexture(nullptr);
    }
}

void VideoRendering::ResetPos() {
    if (platform::SceneObject* pivot = videoPivot.Get()) pivot->SetLocalPosition({0, 0, 0});
}

void VideoRendering::SetDepth(float z) {
    // Sets the owner's x and y to 0 as well; movement across the screen belongs to videoPivot. A
    // smaller z is further forward: 20 is the front-most of the three places used below, then 40,
    // then 50.
    Owner()->SetLocalPosition({0, 0, z});
}

void VideoRendering::BringToMostFront() {
    SetDepth(20);
}

void VideoRendering::BringToFront() {
    SetDepth(40);
}

void VideoRendering::BringToBack() {
    SetDepth(50);
}

void VideoRendering::MoveX(int32_t value, int32_t frame, MoveAnim anim) {
    move.StartX(value, frame, EasingOf(anim));
}

void VideoRendering::MoveY(int32_t value, int32_t frame, MoveAnim anim) {
    // MoveAnim2 takes y pointing down and the value is passed on unchanged, so a positive one
    // moves the picture down.
    move.StartY(value, frame, EasingOf(anim));
}

void VideoRendering::SetAlpha(int32_t value, int32_t frame) {
    // Uses the scale of StartAlpha, on which Video3 passes 1000 for its fade-in.
    alpha.StartAlpha(value, frame);
}

bool VideoRendering::RenderingEnabled() const {
    const platform::MeshRenderer* quad = videoRenderer.Get();
    return quad && quad->Enabled();
}

void VideoRendering::SetRenderingEnabled(bool enabled) {
    if (platform::MeshRenderer* quad = videoRenderer.Get()) quad->SetEnabled(enabled);
}

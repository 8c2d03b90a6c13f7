#pragma once

#include <cstdint>
#include <memory>

#include "engine/script/base/Sk2.h"
#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Material;
class MeshRenderer;
class RenderTarget;
class SceneObject;
}  // namespace platform

// The movie display of the story screen: a quad among the picture layers that shows the movie's
// render target in one of three sizes, fades with its own alpha, moves, and stands in front of
// or behind the background picture layer (which uses the depths 40 and 50 the same way).
//
// The object holds the depth; its child `videoPivot` is what moves; the quad (`videoRenderer`)
// below the pivot carries the size. The three quad materials each show a render target of their
// size, made when that size is first used and let go by ReleaseTargets.
class VideoRendering final : public platform::Component {
public:
    enum class Mode : int32_t { StandardOpaque = 0, WideOpaque = 1, TallOpaque = 2 };

    static constexpr const char* alphaName = "_Alpha";
    static constexpr platform::Vector3 standardSize{1280, 720, 1};
    static constexpr platform::Vector3 wideSize{1920, 720, 1};
    static constexpr platform::Vector3 tallSize{1280, 1440, 1};
    // The quad is shown at three quarters of its movie's size.
    static constexpr float quadScale = 0.75f;

    VideoRendering();
    ~VideoRendering() override;

    void Bind(platform::Binder& b);

    // Picks the size (wide before tall), its material for the quad and the quad's scale, puts the
    // display behind the background and returns the render target of that size.
    std::shared_ptr<platform::RenderTarget> SwitchTarget(bool isWide, bool isTall);
    // "_Alpha" of the current mode's material; another mode is not supported (std::logic_error).
    float MaterialAlpha() const;
    void SetMaterialAlpha(float alpha);
    // Ends the move and the fade where they were heading, then makes every quad transparent.
    void Clear();
    void ResetPos();
    void BringToMostFront();
    void BringToFront();
    void BringToBack();
    // Script coordinates: y points down.
    void MoveX(int32_t value, int32_t frame, Tellmark::Base::Sk2::MoveAnim anim);
    void MoveY(int32_t value, int32_t frame, Tellmark::Base::Sk2::MoveAnim anim);
    // Alpha in thousandths.
    void SetAlpha(int32_t value, int32_t frame);
    bool RenderingEnabled() const;
    void SetRenderingEnabled(bool enabled);
    // Lets go of the render targets (a later SwitchTarget makes its size again).
    void ReleaseTargets();

    platform::Ref<platform::SceneObject> videoPivot;
    platform::Ref<platform::MeshRenderer> videoRenderer;
    std::shared_ptr<platform::Material> fmvMaterial;
    std::shared_ptr<platform::Material> opaqueMaterialSp;
    std::shared_ptr<platform::Material> opaqueWideMaterialSp;
    std::shared_ptr<platform::Material> opaqueTallMaterialSp;
    Mode mode = Mode::StandardOpaque;
    MoveAnim2 move;
    AlphaAnim2 alpha;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    const std::shared_ptr<platform::Material>& ModeMaterial() const;
    void SetDepth(float z);
};

ADV_ENUM_NAMES(VideoRendering::Mode, {"StandardOpaque", VideoRendering::Mode::StandardOpaque},
               {"WideOpaque", VideoRendering::Mode::WideOpaque},
               {"TallOpaque", VideoRendering::Mode::TallOpaque})

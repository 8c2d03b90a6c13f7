#pragma once

#include <memory>

#include "platform/render/ImageEffect.h"

namespace platform {
class Binder;
class Material;
class RenderTarget;
}  // namespace platform

// The menu glow: an image effect of its camera in two passes, the camera's picture into
// `texture` through mat1, then `texture` to the camera's output through mat2. Whether it runs
// is the scene's choice (the component and its camera switched on).
class Glow final : public platform::ImageEffect {
public:
    void Bind(platform::Binder& b);
    void OnRenderImage(platform::RenderTarget& source,
                       platform::RenderTarget* destination) override;

    std::shared_ptr<platform::Material> mat1;
    std::shared_ptr<platform::Material> mat2;
    // The glow target; start-up hands over the screen-sized "glow RT".
    std::shared_ptr<platform::RenderTarget> texture;
};

#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
class Texture;
}  // namespace platform

// Writes a fixed, gentle distortion into the image's own material once, when it starts.
class DistortionTexSet : public platform::Component {
public:
    platform::Graphic* image = nullptr;
    std::shared_ptr<platform::Texture> texture;

    void Apply();
    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override { Apply(); }

private:
    std::shared_ptr<platform::Material> material;
};

#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// Writes a fixed blend-colour look into the image's own material once, when it starts.
class BlendColorSet : public platform::Component {
public:
    platform::Graphic* image = nullptr;
    float range = 0;
    float alpha = 1;
    float srcFactor = 1;
    float dstFactor = 1;
    bool onMask = false;
    float blur = 10;
    float size = 1;
    bool onColor = false;
    platform::Color color = platform::Color::White();

    // Writes the fields into the material.
    void Apply();
    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override { Apply(); }

private:
    std::shared_ptr<platform::Material> material;
};

#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// Writes a fixed chromatic-aberration look into the image's own material once, when it starts.
class ChromaticAberrationSet : public platform::Component {
public:
    platform::Graphic* image = nullptr;
    float size = 0.01f;
    bool onMask = true;
    float maskBlur = 10;
    float maskSize = 1;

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

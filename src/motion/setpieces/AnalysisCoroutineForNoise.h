#pragma once

#include <memory>

#include "platform/anim/Animatable.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// The analysis screen's noise: its image's own material gets a fixed noise when it starts and
// the size of the grain each frame.
class AnalysisCoroutineForNoise : public platform::Component, public platform::Animatable {
public:
    platform::Graphic* image = nullptr;
    float size = 0.001f;

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void BindAnimated(platform::AnimatedFields& f) override;
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    std::shared_ptr<platform::Material> material;
};

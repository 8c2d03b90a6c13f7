#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// The crumble effect: eases "_Range" from 0 (0 %) to 1 (100 %) on the image's own material,
// which starts with "_Blur" 80.
class CrumbleController : public platform::Component {
public:
    platform::Graphic* image = nullptr;
    bool playOnAwake = false;

    void SetEasing(int start, int end, int frame);
    void Clear();

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<platform::Material> material;
};

#pragma once

#include "motion/effects/OwnMaterialComponent.h"

namespace platform {
class Binder;
}  // namespace platform

// The crumble effect: eases "_Range" from 0 (0 %) to 1 (100 %) on the image's own material,
// which starts with "_Blur" 80.
class CrumbleController : public OwnMaterialComponent {
public:
    CrumbleController() : OwnMaterialComponent(ImageLookup::BoundOnly) {}

    bool playOnAwake = false;

    void SetEasing(int start, int end, int frame);
    void Clear();

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;
};

#pragma once

#include "motion/effects/OwnMaterialComponent.h"

namespace platform {
class Binder;
}  // namespace platform

// The blend-colour effect: eases "_Range" from -1 (0 %) to +1 (100 %) and sets the blend
// factors of the image's own material.
class BlendColorController : public OwnMaterialComponent {
public:
    BlendColorController() : OwnMaterialComponent(ImageLookup::BoundOnly) {}

    bool playOnAwake = false;

    // src and dst are blend factor codes 0..10 (zero, one, destination colour, source colour,
    // one minus destination colour, source alpha, one minus source colour, destination alpha,
    // one minus destination alpha, source alpha saturate, one minus source alpha). Codes outside
    // that range are brought into it, with a line in the log.
    void SetEasing(int start, int end, int frame, int src, int dst);
    void Clear();

    static float RangeOf(int percent) { return static_cast<float>(percent) * 2.0f / 100.0f - 1.0f; }
    void Bind(platform::Binder& b);

protected:
    void Start() override;
};

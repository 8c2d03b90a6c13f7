#pragma once

#include <memory>
#include <vector>

#include "motion/effects/OwnMaterialComponent.h"

namespace platform {
class Binder;
class Texture;
}  // namespace platform

// The distortion-texture effect on the image's own material: "_DistortionPower" eased from 0
// (0 %) to 0.1 (100 %), a choice of distortion textures with their motion presets, and an endless
// random wobble of the power.
class DistortionTexController : public OwnMaterialComponent {
public:
    DistortionTexController() : OwnMaterialComponent(ImageLookup::BoundOnly) {}

    std::vector<std::shared_ptr<platform::Texture>> textures;

    void Show();
    // The texture at textureID (the first one for an id at or past the end of the list, and for
    // a negative id) and the motion preset of the id itself.
    void SetTexture(int textureID);
    void SetEasing(int start, int end, int frame);
    // Starts the wobble, legs of `frame` frames each, unless one runs already.
    void SetRandomEasing(int frame);
    void Clear();

    bool WobbleRunning() const { return randomCoroutine.IsRunning(); }
    static float PowerOf(int percent) { return static_cast<float>(percent) * 0.1f / 100.0f; }
    void Bind(platform::Binder& b);

private:
    platform::Routine Wobble(int frame);

    platform::RoutineHandle randomCoroutine;
};

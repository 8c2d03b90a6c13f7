#pragma once

#include <string>

#include "motion/effects/OwnMaterialComponent.h"

namespace platform {
class Binder;
}  // namespace platform

// Eases one float property of its image's own material, with values given as percentages of
// the property's value at 100 %. A newer call does not stop an ease that is still running: both
// write each frame until their own ends.
class ShaderController : public OwnMaterialComponent {
public:
    ShaderController() : OwnMaterialComponent(ImageLookup::BoundOnly) {}

    std::string propertieName;
    float maxRangeVal = 1;
    bool playOnAwake = false;

    void SetEasing(int start, int end, int frame);
    // The same, holding the start value for waitFrame frames first.
    void SetEasing(int start, int end, int frame, int waitFrame);
    void SetPropertieEasing(int start, int end, int frame, const std::string& name, float maxVal);
    void Clear();

    void Bind(platform::Binder& b);

protected:
    void Start() override;

private:
    void Ease(int start, int end, int frame, int waitFrame, const std::string& name, float maxVal);
};

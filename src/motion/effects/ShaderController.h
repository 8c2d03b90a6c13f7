#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Binder;
class Graphic;
class Material;
}  // namespace platform

// Eases one float property of its image's own material, with values given as percentages of
// the property's value at 100 %. A newer call does not stop an ease that is still running: both
// write each frame until their own ends.
class ShaderController : public platform::Component {
public:
    platform::Graphic* image = nullptr;
    std::string propertieName;
    float maxRangeVal = 1;
    bool playOnAwake = false;

    void SetEasing(int start, int end, int frame);
    // The same, holding the start value for waitFrame frames first.
    void SetEasing(int start, int end, int frame, int waitFrame);
    void SetPropertieEasing(int start, int end, int frame, const std::string& name, float maxVal);
    void Clear();

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;

private:
    void Ease(int start, int end, int frame, int waitFrame, const std::string& name, float maxVal);

    std::shared_ptr<platform::Material> material;
};

#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Graphic;
class Material;
}  // namespace platform

// A screen-effect component that writes its fields into a material of its image's own: the
// image it is given, or else the one on its object. The material is made when the component
// wakes (EffectMaterial::MakeOwn); without one the component writes nothing.
class OwnMaterialComponent : public platform::Component {
public:
    platform::Graphic* image = nullptr;

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }

protected:
    void Awake() override;

    std::shared_ptr<platform::Material> material;
};

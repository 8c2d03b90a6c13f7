#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Graphic;
class Material;
}  // namespace platform

// A screen-effect component that writes into a material of its image's own: the image it is
// given, or else, for the components that look for one, the image on its object. The material
// is made when the component wakes (EffectMaterial::MakeOwn); without one the component writes
// nothing.
class OwnMaterialComponent : public platform::Component {
public:
    platform::Graphic* image = nullptr;

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }

protected:
    enum class ImageLookup { BoundOnly, BoundOrOwnObject };
    explicit OwnMaterialComponent(ImageLookup lookup = ImageLookup::BoundOrOwnObject)
        : lookup_(lookup) {}

    void Awake() override;

    std::shared_ptr<platform::Material> material;

private:
    ImageLookup lookup_;
};

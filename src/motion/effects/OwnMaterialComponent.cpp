/*
 * Settles the image on waking and makes the material from it, so a derived class that overrides
 * Awake must still call this one.
 */
#include "motion/effects/OwnMaterialComponent.h"

#include "motion/effects/EffectMaterial.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

void OwnMaterialComponent::Awake() {
    // An image bound beforehand wins; a BoundOnly component without one stays without.
    if (!image && lookup_ == ImageLookup::BoundOrOwnObject) {
        image = Owner()->GetComponent<platform::Graphic>();
    }
    material = EffectMaterial::MakeOwn(image);
}

/*
 * Writes the shape fields inherited from MaskShape into the image's material each frame; MaskShape
 * also does their binding and animating.
 */
#include "motion/setpieces/MaskControllerForScope.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

void MaskControllerForScope::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    BindShape(b);
}

void MaskControllerForScope::BindAnimated(platform::AnimatedFields& f) {
    BindShapeAnimated(f);
}

void MaskControllerForScope::Awake() {
    if (!image) image = Owner()->GetComponent<platform::Graphic>();
    // No separate material is made here. It is read once, so a material given to the image later
    // is not picked up.
    if (image) material = image->GetMaterial();
}

void MaskControllerForScope::LateUpdate() {
    if (material) WriteShape(*material);
}

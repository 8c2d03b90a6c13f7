/*
 * Connects the shared chromatic-aberration fields to clips and repeats WriteLook at every
 * LateUpdate.
 */
#include "motion/effects/ChromaticAberrationController.h"

#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

void ChromaticAberrationController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    BindLook(b);
}

// BindLook covers only the binder, so a field added to ChromaticAberrationLook must also be listed
// here before clips can drive it.
void ChromaticAberrationController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("size", size);
    f.Bool("onMask", onMask);
    f.Float("maskBlur", maskBlur);
    f.Float("maskSize", maskSize);
}

void ChromaticAberrationController::Apply() {
    if (material) WriteLook(*material);
}

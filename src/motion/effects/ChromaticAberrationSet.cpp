/*
 * Applies the shared chromatic-aberration look through WriteLook at Start, and does nothing
 * without a material.
 */
#include "motion/effects/ChromaticAberrationSet.h"

#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

void ChromaticAberrationSet::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    BindLook(b);
}

void ChromaticAberrationSet::Apply() {
    if (material) WriteLook(*material);
}

/*
 * Passes one size field, set by the binder or by a clip, to "_Size" of the material; Apply does
 * nothing without a material.
 */
#include "motion/effects/ZoomOutController.h"

#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

namespace {

int P(const char* name) {
    return platform::Shader::PropertyToID(name);
}

}  // namespace

void ZoomOutController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("size", size);
}

void ZoomOutController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("size", size);
}

void ZoomOutController::Apply() {
    if (!material) return;
    // The id is looked up once and kept for later calls.
    static const int ids[] = {P("_Size")};
    material->SetFloat(ids[0], size);
}

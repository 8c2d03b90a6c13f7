/*
 * Passes a size and a position from fields to the zoom material. The binder and the clips reach
 * the same three fields, and Apply writes them out, doing nothing without a material.
 */
#include "motion/effects/ZoomController.h"

#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

namespace {

int P(const char* name) {
    return platform::Shader::PropertyToID(name);
}

}  // namespace

void ZoomController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("size", size);
    b.Value("posX", posX);
    b.Value("posY", posY);
}

void ZoomController::BindAnimated(platform::AnimatedFields& f) {
    f.Float("size", size);
    f.Float("posX", posX);
    f.Float("posY", posY);
}

void ZoomController::Apply() {
    if (!material) return;
    // Looked up once, on the first call that has a material; the indices below rely on this order.
    static const int ids[] = {P("_Size"), P("_PosX"), P("_PosY")};
    material->SetFloat(ids[0], size);
    material->SetFloat(ids[1], posX);
    material->SetFloat(ids[2], posY);
}

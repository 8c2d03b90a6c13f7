/*
 * Drives an object's position together with the tint and texture of its material. Clips reach
 * colour and vec through BindAnimated, and LateUpdate then calls Apply to pass the current values
 * on.
 */
#include "motion/effects/AddController.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace {

int P(const char* name) {
    return platform::Shader::PropertyToID(name);
}

}  // namespace

void AddController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("color", color);
    b.Value("tex", tex);
    b.Value("vec", vec);
}

void AddController::BindAnimated(platform::AnimatedFields& f) {
    f.Color("color", color);
    f.Vector3("vec", vec);
}

void AddController::Apply() {
    // The move comes before the material check, so the object follows vec even when there is no
    // material to write.
    Owner()->SetLocalPosition(vec);
    if (!material) return;
    static const int ids[] = {P("_Color"), P("_MainTex")};
    material->SetColor(ids[0], color);
    material->SetTexture(ids[1], tex);
}

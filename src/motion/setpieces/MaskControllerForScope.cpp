#include "motion/setpieces/MaskControllerForScope.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

void MaskControllerForScope::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("blur", blur);
    b.Value("squareness", squareness);
    b.Value("width", width);
    b.Value("height", height);
    b.Value("posX", posX);
    b.Value("poxY", poxY);
    b.Value("color", color);
}

void MaskControllerForScope::BindAnimated(platform::AnimatedFields& f) {
    f.Float("blur", blur);
    f.Float("squareness", squareness);
    f.Float("width", width);
    f.Float("height", height);
    f.Float("posX", posX);
    f.Float("poxY", poxY);
    f.Color("color", color);
}

void MaskControllerForScope::Awake() {
    if (!image) image = Owner()->GetComponent<platform::Graphic>();
    if (image) material = image->GetMaterial();
}

void MaskControllerForScope::LateUpdate() {
    if (!material) return;
    static const int ids[] = {
        platform::Shader::PropertyToID("_Blur"),      platform::Shader::PropertyToID("_Squareness"),
        platform::Shader::PropertyToID("_Width"),     platform::Shader::PropertyToID("_Height"),
        platform::Shader::PropertyToID("_PositionX"), platform::Shader::PropertyToID("_PositionY"),
        platform::Shader::PropertyToID("_Color"),
    };
    material->SetFloat(ids[0], blur);
    material->SetFloat(ids[1], squareness);
    material->SetFloat(ids[2], width);
    material->SetFloat(ids[3], height);
    material->SetFloat(ids[4], posX);
    material->SetFloat(ids[5], poxY);
    material->SetColor(ids[6], color);
}

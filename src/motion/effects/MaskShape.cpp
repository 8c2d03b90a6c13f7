/*
 * Holds the mask shape fields with their binding, animation and material writes, for components
 * that derive from it. Those supply their own starting values through Defaults and their own lower
 * size limit through WriteShape. The binder and clip lists name the same fields and have to be
 * extended together.
 */
#include "motion/effects/MaskShape.h"

#include <algorithm>

#include "platform/anim/Animatable.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

// Colour is not among the values copied from Defaults here.
MaskShape::MaskShape(const Defaults& d)
    : blur(d.blur),
      squareness(d.squareness),
      width(d.width),
      height(d.height),
      posX(d.posX),
      poxY(d.poxY) {}

void MaskShape::BindShape(platform::Binder& b) {
    b.Value("blur", blur);
    b.Value("squareness", squareness);
    b.Value("width", width);
    b.Value("height", height);
    b.Value("posX", posX);
    // The key is spelled like the field; data that names this value must use the same spelling.
    // Only the shader property is called "_PositionY".
    b.Value("poxY", poxY);
    b.Value("color", color);
}

void MaskShape::BindShapeAnimated(platform::AnimatedFields& f) {
    f.Float("blur", blur);
    f.Float("squareness", squareness);
    f.Float("width", width);
    f.Float("height", height);
    f.Float("posX", posX);
    f.Float("poxY", poxY);
    f.Color("color", color);
}

void MaskShape::WriteShape(platform::Material& material, float minimumSize) const {
    static const int ids[] = {
        platform::Shader::PropertyToID("_Blur"),      platform::Shader::PropertyToID("_Squareness"),
        platform::Shader::PropertyToID("_Width"),     platform::Shader::PropertyToID("_Height"),
        platform::Shader::PropertyToID("_PositionX"), platform::Shader::PropertyToID("_PositionY"),
        platform::Shader::PropertyToID("_Color"),
    };
    material.SetFloat(ids[0], blur);
    material.SetFloat(ids[1], squareness);
    // Only the written value is raised, so the field keeps what the clip gave it. With a minimum
    // of 0.0001, a width of 0 or below goes out as 0.0001 and a width of 2 is unchanged.
    material.SetFloat(ids[2], std::max(width, minimumSize));
    material.SetFloat(ids[3], std::max(height, minimumSize));
    material.SetFloat(ids[4], posX);
    material.SetFloat(ids[5], poxY);
    material.SetColor(ids[6], color);
}

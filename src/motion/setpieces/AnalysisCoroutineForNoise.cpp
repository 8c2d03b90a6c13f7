/*
 * Sets up the noise material in Start, then keeps its grain size current from LateUpdate; both do
 * nothing without a material.
 */
#include "motion/setpieces/AnalysisCoroutineForNoise.h"

#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"

void AnalysisCoroutineForNoise::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("size", size);
}

void AnalysisCoroutineForNoise::BindAnimated(platform::AnimatedFields& f) {
    f.Float("size", size);
}

void AnalysisCoroutineForNoise::Start() {
    if (!material) return;
    material->SetFloat("_Amount", 0);
    material->SetFloat("_Size", size);
    material->SetFloat("_Noise", 1);
    material->SetFloat("_Wave", 1);
}

// Written again each frame because a clip may change size after Start has set it.
void AnalysisCoroutineForNoise::LateUpdate() {
    static const int id = platform::Shader::PropertyToID("_Size");
    if (material) material->SetFloat(id, size);
}

/*
 * Decides which material an effect component may write to: a fresh one, the image's present one,
 * or the one another controller has put there.
 */
#include "motion/effects/EffectMaterial.h"

#include <algorithm>

#include "content/Util.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"

std::shared_ptr<platform::Material> EffectMaterial::MakeOwn(platform::Graphic* image) {
    auto existing = Existing(image);
    if (!existing) return nullptr;
    auto own = platform::Material::Create(existing->GetShader());
    image->SetMaterial(own);
    return own;
}

void EffectMaterial::Follow(platform::Graphic* image, std::shared_ptr<platform::Material>& own) {
    // A null own stays null, so a component that never got a material does not start writing to
    // someone else's.
    if (own && image && image->GetMaterial() && image->GetMaterial() != own) {
        own = image->GetMaterial();
    }
}

std::shared_ptr<platform::Material> EffectMaterial::Existing(platform::Graphic* image,
                                                             std::string_view missingMessage) {
    // The shader is checked too, because MakeOwn builds the new material from it.
    if (!image || !image->GetMaterial() || !image->GetMaterial()->GetShader()) {
        Util::LogErr(missingMessage);
        return nullptr;
    }
    return image->GetMaterial();
}

int EffectMaterial::ClampPercent(int percent) {
    return std::clamp(percent, 0, 100);
}

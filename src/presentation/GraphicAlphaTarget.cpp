/*
 * Passes a fade's calls on to a graphic held through a Ref, so once the graphic is gone it reads
 * as alpha 0 and disabled, and writes do nothing.
 */
#include "presentation/GraphicAlphaTarget.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

GraphicAlphaTarget::GraphicAlphaTarget(platform::Graphic* target) : graphic(target) {}

// Whatever is not an Image counts as Text, a graphic that has gone included.
AlphaTarget::Kind GraphicAlphaTarget::GetKind() const {
    return dynamic_cast<const platform::Image*>(graphic.Get()) ? Kind::Image : Kind::Text;
}

float GraphicAlphaTarget::GetAlpha() const {
    return graphic ? graphic->GetColor().a : 0.0f;
}

void GraphicAlphaTarget::SetAlpha(float alpha) {
    if (platform::Graphic* g = graphic.Get()) g->SetColor(g->GetColor().WithAlpha(alpha));
}

bool GraphicAlphaTarget::GetEnabled() const {
    return graphic && graphic->Enabled();
}

void GraphicAlphaTarget::SetEnabled(bool enabled) {
    if (platform::Graphic* g = graphic.Get()) g->SetEnabled(enabled);
}

void GraphicAlphaTarget::ClearSprite() {
    // Text has no sprite: the cast gives null and nothing happens.
    if (auto* image = dynamic_cast<platform::Image*>(graphic.Get())) image->SetSprite(nullptr);
}

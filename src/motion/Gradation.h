#pragma once

#include "platform/math/Color.h"
#include "platform/render/Color32.h"
#include "platform/ui/MeshModifier.h"

namespace platform {
class Binder;
}

// Colours the vertices of an interface element from four corner colours, blended across the
// element's rectangle (the vertex colour is replaced, not multiplied). The colours are taken to
// 8 bits per channel first, and blended per channel as the 8-bit values.
class Gradation final : public platform::MeshModifier {
public:
    platform::Color upLeftColor = platform::Color::White();
    platform::Color upRightColor = platform::Color::White();
    platform::Color lowLeftColor = platform::Color::White();
    platform::Color lowRightColor = platform::Color::White();

    // All four corners at once.
    void SetColors(const platform::Color& c);
    // The alpha of all four corners.
    void SetAlpha(float alpha);

    void ModifyMesh(platform::VertexHelper& vh) override;
    void Bind(platform::Binder& b);

    // a + (b - a) * t per channel, truncated towards zero.
    static platform::Color32 Lerp(platform::Color32 a, platform::Color32 b, float t);
};

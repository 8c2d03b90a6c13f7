/*
 * ModifyMesh places each vertex inside the owner's rectangle as two fractions, blends the corner
 * colours along x for the lower and upper edges, then blends those two along y. The setters call
 * SetDirty after changing the colours; writing the public fields directly does not.
 */
#include "motion/Gradation.h"

#include <algorithm>

#include "platform/assets/Binder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexHelper.h"

namespace {

// The subtraction is done in int, so a falling channel works: from 200 to 100 at 0.255 gives
// 174.5, stored as 174. t must stay in 0..1 for the result to fit a byte.
uint8_t LerpChannel(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(
        static_cast<int>(static_cast<float>(a) + static_cast<float>(b - a) * t));
}

}  // namespace

platform::Color32 Gradation::Lerp(platform::Color32 a, platform::Color32 b, float t) {
    return {LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t),
            LerpChannel(a.a, b.a, t)};
}

void Gradation::SetColors(const platform::Color& c) {
    upLeftColor = upRightColor = lowLeftColor = lowRightColor = c;
    SetDirty();
}

void Gradation::SetAlpha(float alpha) {
    upLeftColor.a = upRightColor.a = lowLeftColor.a = lowRightColor.a = alpha;
    SetDirty();
}

void Gradation::ModifyMesh(platform::VertexHelper& vh) {
    const platform::RectTransform* rect = platform::RectTransform::Of(Owner());
    if (!rect) return;
    const platform::Rect r = rect->GetRect();
    const platform::Vector2 c0 = r.min();
    const platform::Vector2 size = r.size();
    // A rectangle without width gets 0 instead of a division by zero, so its vertices take the
    // left colours; without height they take the lower ones.
    const float invW = size.x > 0 ? 1 / size.x : 0;
    const float invH = size.y > 0 ? 1 / size.y : 0;
    using platform::Color32;
    const Color32 upLeft = Color32::From(upLeftColor), upRight = Color32::From(upRightColor);
    const Color32 lowLeft = Color32::From(lowLeftColor), lowRight = Color32::From(lowRightColor);
    for (platform::Vertex& v : vh.Vertices()) {
        // Vertices outside the rectangle take the colour of the nearest edge, and the clamp keeps
        // Lerp within its byte range.
        const float tx = std::clamp((v.position.x - c0.x) * invW, 0.0f, 1.0f);
        const float ty = std::clamp((v.position.y - c0.y) * invH, 0.0f, 1.0f);
        const platform::Color32 bottom = Lerp(lowLeft, lowRight, tx);
        const platform::Color32 top = Lerp(upLeft, upRight, tx);
        v.color = Lerp(bottom, top, ty);
    }
}

void Gradation::Bind(platform::Binder& b) {
    b.Value("upLeftColor", upLeftColor);
    b.Value("upRightColor", upRightColor);
    b.Value("lowLeftColor", lowLeftColor);
    b.Value("lowRightColor", lowRightColor);
}

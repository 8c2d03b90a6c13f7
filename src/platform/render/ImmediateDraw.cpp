/*
 * Draws flat coloured rectangles and lines as quads through DrawBatcher. Begin sets a projection
 * in which one unit is one pixel of the camera's rectangle; FillRect and Line work out four
 * corners and leave the rest to Quad.
 */
#include "platform/render/ImmediateDraw.h"

#include <cmath>

#include "platform/math/Matrix4.h"
#include "platform/render/Camera.h"
#include "platform/render/DefaultMaterials.h"
#include "platform/render/DrawBatcher.h"

namespace platform {
namespace {

void Quad(const Vector2 (&p)[4], const Color& color) {
    Material* m = DefaultMaterials::VertexColor();
    if (!m) return;
    DrawKey key;
    key.material = m;
    Vertex* v = DrawBatcher::Instance().AddQuads(key, 1);
    const Color32 c = Color32::From(color);
    for (int i = 0; i < 4; ++i)
        v[i] = {{p[i].x, p[i].y, 0}, c, {0, 0}};
}

}  // namespace

void ImmediateDraw::Begin(const Camera& camera) {
    const RectInt r = camera.PixelRect();
    DrawBatcher::Instance().SetViewProjection(
        Matrix4::Ortho(0, static_cast<float>(r.width), 0, static_cast<float>(r.height), -1, 1));
}

void ImmediateDraw::FillRect(const Rect& r, const Color& color) {
    const Vector2 p[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Quad(p, color);
}

void ImmediateDraw::Line(Vector2 from, Vector2 to, float width, const Color& color) {
    const Vector2 d = to - from;
    const float len = d.Magnitude();
    // Without a direction there is no normal, and len is a divisor below.
    if (len <= 0) return;
    // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 2, n is (0,
    // 1), so the quad spans y from -1 to 1.
    const Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
    const Vector2 p[4] = {from - n, from + n, to + n, to - n};
    Quad(p, color);
}

}  // namespace platform

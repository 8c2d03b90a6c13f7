/*
 * Turns a sprite, a colour and a rectangle into quads, in one of four ways: stretched whole, cut
 * into nine slices, repeated, or partly filled. The setters store a value and mark the graphic
 * dirty, and the mesh is built later from the fields as they then stand. Quads run bottom left,
 * top left, top right, bottom right, and the radial code relies on that order. Positions and
 * texture coordinates are cut by the same fractions, so a partial fill uncovers the picture
 * without distorting it. The sprite also supplies the preferred size and the optional alpha test
 * for pointer hits.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

using Quad = std::array<Vector2, 4>;

void AddQuad(VertexHelper& vh, const Quad& xy, Color32 c, const Quad& uv) {
    const Vertex q[4] = {{{xy[0].x, xy[0].y, 0}, c, uv[0]},
                         {{xy[1].x, xy[1].y, 0}, c, uv[1]},
                         {{xy[2].x, xy[2].y, 0}, c, uv[2]},
                         {{xy[3].x, xy[3].y, 0}, c, uv[3]}};
    vh.AddQuad(q);
}

// Cuts one corner quad so that only the part swept by the fill angle remains.
void RadialCut(Quad& xy, float cos, float sin, bool invert, int corner) {
    // i0 is the corner the sweep turns around and i2 the one opposite. For odd corners i1 lies
    // beside the pivot and i3 above or below it; for even corners it is the other way round, hence
    // the two mirrored branches.
    const int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        // Dividing by the larger of the two stretches the ray until it meets the far side of the
        // quad. At 67.5 degrees, cos 0.383 and sin 0.924 become 0.414 and 1, so the ray leaves
        // through the top or bottom side at 41% of the width.
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i1].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                xy[i2].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        // The step above moved at most the other coordinate, so the opposite corner still has its
        // original value on this one. Merging the two steps carelessly would interpolate towards a
        // point already moved.
        if (!invert) {
            xy[i3].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
        } else {
            xy[i1].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
        }
    } else {
        if (cos > sin) {
            sin /= cos;
            cos = 1;
            // A shallow ray leaves only a triangle, so two vertices fall together on the far side.
            // For corner 0 at 22.5 degrees, both the top left and top right vertices end at the
            // right edge, 41% up.
            if (!invert) {
                xy[i1].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i2].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        if (invert) {
            xy[i3].y = Mathf::LerpUnclamped(xy[i0].y, xy[i2].y, sin);
        } else {
            xy[i1].x = Mathf::LerpUnclamped(xy[i0].x, xy[i2].x, cos);
        }
    }
}

bool RadialCut(Quad& xy, Quad& uv, float fill, bool invert, int corner) {
    // False tells the caller to add no quad at all, which also drops sections the sweep hasn't
    // reached.
    if (fill < 0.001f) return false;
    // Neighbouring corners are mirror images, so the direction flips on odd ones to keep the sweep
    // turning the same way on screen.
    if ((corner & 1) == 1) invert = !invert;
    if (!invert && fill > 0.999f) return true;
    float angle = Mathf::Clamp01(fill);
    // An inverted cut removes the part up to the angle and keeps the rest: a fill of 0.25 cuts at
    // 0.75 * 90 = 67.5 degrees and leaves the remaining 22.5.
    if (invert) angle = 1 - angle;
    angle *= 90.0f * Mathf::Deg2Rad;
    const float c = std::cos(angle), s = std::sin(angle);
    // One angle serves both quads, so each moved vertex keeps the texture point that belongs to
    // its place.
    RadialCut(xy, c, s, invert, corner);
    RadialCut(uv, c, s, invert, corner);
    return true;
}

// Writes all four vertices of both quads for the part of v between the given fractions: 0.5 to 1
// across a width of 100 starting at 0 runs from 50 to 100. t holds the texture limits as left,
// bottom, right, top.
void SetSection(Quad& xy, Quad& uv, const Rect& v, const std::array<float, 4>& t, float fx0,
                float fx1, float fy0, float fy1) {
    xy[0].x = xy[1].x = Mathf::LerpUnclamped(v.xMin(), v.xMax(), fx0);
    xy[2].x = xy[3].x = Mathf::LerpUnclamped(v.xMin(), v.xMax(), fx1);
    xy[0].y = xy[3].y = Mathf::LerpUnclamped(v.yMin(), v.yMax(), fy0);
    xy[1].y = xy[2].y = Mathf::LerpUnclamped(v.yMin(), v.yMax(), fy1);
    uv[0].x = uv[1].x = Mathf::LerpUnclamped(t[0], t[2], fx0);
    uv[2].x = uv[3].x = Mathf::LerpUnclamped(t[0], t[2], fx1);
    uv[0].y = uv[3].y = Mathf::LerpUnclamped(t[1], t[3], fy0);
    uv[1].y = uv[2].y = Mathf::LerpUnclamped(t[1], t[3], fy1);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    // A new sprite can change the texture and the preferred size as well as the vertices, so more
    // than the mesh is marked.
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (overrideSprite_ == sprite) return;
    overrideSprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool v) {
    fillCenter_ = v;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    // An origin number means a different side or corner under each method, so a change of method
    // starts again at 0. Set the method first and the origin after it.
    if (fillMethod_ != m) fillOrigin_ = 0;
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float v) {
    // Clamped before the comparison, so setting 1.2 on a full image changes nothing and causes no
    // rebuild.
    v = Mathf::Clamp01(v);
    if (fillAmount_ == v) return;
    fillAmount_ = v;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int v) {
    fillOrigin_ = v;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
    // The multiplier ends up in a divisor for borders and tiles, so it is kept above zero.
    ppuMultiplier_ = std::max(0.01f, v);
    SetVerticesDirty();
}

float Image::PixelsPerUnit() const {
    float spritePpu = 100;
    if (const auto& s = ActiveSprite()) spritePpu = s->PixelsPerUnit();
    float reference = 100;
    if (Canvas* c = GetCanvas()) reference = c->ReferencePixelsPerUnit();
    // Sprite pixels per canvas unit: a sprite of 200 on a canvas with reference 100 gives 2, so 64
    // pixels span 32 units. Without a sprite or canvas, 100 stands in for the absent value.
    return spritePpu / reference;
}

void Image::SetNativeSize() {
    const auto& s = ActiveSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    const float ppu = PixelsPerUnit();
    // With both anchors at one point the size delta is the whole size; with stretched anchors it
    // would only be added to the parent's share.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({s->GetRect().width / ppu, s->GetRect().height / ppu});
    SetAllDirty();
}

Texture* Image::MainTexture() const {
    if (const auto& s = ActiveSprite()) return s->GetTexture().get();
    return MaterialTextureOrWhite();
}

float Image::PreferredWidth() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    // The middle can shrink to nothing, so only the borders ask for room: 10 and 12 pixels at 1
    // pixel per unit prefer a width of 22.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->Border().left + s->Border().right) / PixelsPerUnit();
    return s->GetRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->Border().bottom + s->Border().top) / PixelsPerUnit();
    return s->GetRect().height / PixelsPerUnit();
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A threshold of zero or less turns the alpha test off, and so does a texture whose pixels
    // can't be read; the whole rectangle then counts as hit.
    if (alphaHitThreshold_ <= 0) return true;
    const auto& s = ActiveSprite();
    if (!s || !s->GetTexture()->IsReadable()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint,
                                                                  eventCamera, local)) {
        return false;
    }
    const Rect r = GetRectTransform()->GetRect();
    // Converts the point to a fraction of the rectangle and then to a texture pixel: 25 into a
    // width of 100 is 0.25, which in a sprite 32 wide starting at 64 is pixel 72.
    const float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
    const Rect sr = s->GetRect();
    // At the far edge the fraction is 1, which for a sprite ending at the texture's border would
    // point one pixel outside.
    const int px =
        std::clamp(static_cast<int>(sr.x + u * sr.width), 0, s->GetTexture()->Width() - 1);
    const int py =
        std::clamp(static_cast<int>(sr.y + v * sr.height), 0, s->GetTexture()->Height() - 1);
    return s->GetTexture()->GetPixel(px, py).a / 255.0f >= alphaHitThreshold_;
}

Rect Image::DrawingRect(bool preserveAspect) const {
    Rect r = GetRectTransform()->GetRect();
    const auto& s = ActiveSprite();
    if (preserveAspect && s && s->GetRect().width > 0 && s->GetRect().height > 0) {
        const float spriteRatio = s->GetRect().width / s->GetRect().height;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = GetRectTransform()->Pivot();
        // The side that is too long shrinks, and the space gained is divided by the pivot so that
        // the pivot point stays put. A 2:1 sprite in a 100 by 100 rectangle becomes 50 high and,
        // with pivot 0.5, moves up by 25.
        if (spriteRatio > rectRatio) {
            const float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            const float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    if (!GetRectTransform()) return;
    // Without a sprite the base class draws the mesh, and the image type plays no part.
    if (!ActiveSprite()) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple:
            Simple(vh);
            break;
        case Type::Sliced:
            Sliced(vh);
            break;
        case Type::Tiled:
            Tiled(vh);
            break;
        case Type::Filled:
            Filled(vh);
            break;
    }
}

void Image::Simple(VertexHelper& vh) {
    const Rect r = DrawingRect(preserveAspect_);
    const auto uv = ActiveSprite()->Uv();
    vh.AddRect(r.min(), r.max(), Color32::From(color_), {uv[0], uv[1]}, {uv[2], uv[3]});
}

void Image::Sliced(VertexHelper& vh) {
    const auto& s = ActiveSprite();
    const SpriteBorder& border = s->Border();
    if (border.IsZero()) {
        Simple(vh);
        return;
    }
    const auto outer = s->Uv();
    const float tw = static_cast<float>(s->GetTexture()->Width()),
                th = static_cast<float>(s->GetTexture()->Height());
    const Rect sr = s->GetRect();
    // The same four cuts expressed in texture coordinates: a left border of 8 on a sprite starting
    // at 64 in a texture 256 wide lies at 72 / 256 = 0.281.
    const float inner[4] = {(sr.x + border.left) / tw, (sr.y + border.bottom) / th,
                            (sr.xMax() - border.right) / tw, (sr.yMax() - border.top) / th};
    const Rect rect = GetRectTransform()->GetRect();
    // A larger multiplier makes the borders thinner on screen; the texture cuts above don't depend
    // on it.
    const float ppu = PixelsPerUnit() * ppuMultiplier_;
    float b[4] = {border.left / ppu, border.bottom / ppu, border.right / ppu, border.top / ppu};
    // A rectangle smaller than both borders together shrinks them in proportion, so that they
    // meet instead of overlapping.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? rect.width : rect.height;
        const float combined = b[axis] + b[axis + 2];
        if (size < combined && combined != 0) {
            // Width 30 with borders 20 and 40 gives 0.5, so they become 10 and 20 and the middle
            // column has no width.
            const float ratio = size / combined;
            b[axis] *= ratio;
            b[axis + 2] *= ratio;
        }
    }
    const float xs[4] = {rect.x, rect.x + b[0], rect.xMax() - b[2], rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b[1], rect.yMax() - b[3], rect.yMax()};
    const float us[4] = {outer[0], inner[0], inner[2], outer[2]};
    const float vs[4] = {outer[1], inner[1], inner[3], outer[3]};
    const Color32 c = Color32::From(color_);
    // Neighbouring cuts bound each of the nine cells, so corners keep their size, edges stretch
    // one way and the centre both ways.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            vh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]},
                       {us[x + 1], vs[y + 1]});
        }
    }
}

void Image::Tiled(VertexHelper& vh) {
    const auto& s = ActiveSprite();
    // A sprite with borders is drawn as slices, so only a borderless one is repeated.
    if (!s->Border().IsZero()) {
        Sliced(vh);
        return;
    }
    const Rect rect = GetRectTransform()->GetRect();
    const float ppu = PixelsPerUnit() * ppuMultiplier_;
    const float tileW = s->GetRect().width / ppu, tileH = s->GetRect().height / ppu;
    // The loops below step by the tile size and would never end with a step of zero.
    if (tileW <= 0 || tileH <= 0) return;
    const auto uv = s->Uv();
    const Color32 c = Color32::From(color_);
    // Too many tiles would make a huge mesh; past a limit the tile grows instead.
    const float tilesX = rect.width / tileW, tilesY = rect.height / tileH;
    // The square root spreads the reduction over both directions: 64000 tiles give a factor of 2,
    // so each tile is twice as wide and high and about 16000 remain.
    const float grow = tilesX * tilesY > 16000 ? std::sqrt(tilesX * tilesY / 16000) : 1.0f;
    const float w = tileW * grow, h = tileH * grow;
    for (float y = rect.y; y < rect.yMax(); y += h) {
        const float y1 = std::min(y + h, rect.yMax());
        // The last row and column are cut off and not squeezed: a width of 250 with tiles of 100
        // ends in a tile 50 wide that shows half the picture.
        const float v1 = uv[1] + (uv[3] - uv[1]) * ((y1 - y) / h);
        for (float x = rect.x; x < rect.xMax(); x += w) {
            const float x1 = std::min(x + w, rect.xMax());
            const float u1 = uv[0] + (uv[2] - uv[0]) * ((x1 - x) / w);
            vh.AddRect({x, y}, {x1, y1}, c, {uv[0], uv[1]}, {u1, v1});
        }
    }
}

void Image::Filled(VertexHelper& vh) {
    if (fillAmount_ < 0.001f) return;
    Rect v = DrawingRect(preserveAspect_);
    auto t = ActiveSprite()->Uv();
    const Color32 c = Color32::From(color_);
    if (fillMethod_ == FillMethod::Horizontal) {
        const float fill = (t[2] - t[0]) * fillAmount_;
        // Origin 1 keeps the right edge fixed and moves the left one. At 0.25 a rectangle from 0
        // to 100 shows 75 to 100, with the last quarter of the texture range.
        if (fillOrigin_ == 1) {
            const float x1 = v.xMax();
            v.x = x1 - v.width * fillAmount_;
            v.width = x1 - v.x;
            t[0] = t[2] - fill;
        } else {
            v.width *= fillAmount_;
            t[2] = t[0] + fill;
        }
    } else if (fillMethod_ == FillMethod::Vertical) {
        const float fill = (t[3] - t[1]) * fillAmount_;
        // Origin 1 fills downwards from the top edge, any other value upwards from the bottom.
        if (fillOrigin_ == 1) {
            const float y1 = v.yMax();
            v.y = y1 - v.height * fillAmount_;
            v.height = y1 - v.y;
            t[1] = t[3] - fill;
        } else {
            v.height *= fillAmount_;
            t[3] = t[1] + fill;
        }
    }
    Quad xy{Vector2{v.xMin(), v.yMin()}, Vector2{v.xMin(), v.yMax()}, Vector2{v.xMax(), v.yMax()},
            Vector2{v.xMax(), v.yMin()}};
    Quad uv{Vector2{t[0], t[1]}, Vector2{t[0], t[3]}, Vector2{t[2], t[3]}, Vector2{t[2], t[1]}};
    const bool radial = fillMethod_ == FillMethod::Radial90 ||
                        fillMethod_ == FillMethod::Radial180 ||
                        fillMethod_ == FillMethod::Radial360;
    // Horizontal and vertical fills were already trimmed above, and a full radial fill needs no
    // cut, so one quad is enough.
    if (fillAmount_ >= 1 || !radial) {
        AddQuad(vh, xy, c, uv);
        return;
    }
    if (fillMethod_ == FillMethod::Radial90) {
        // Here the origin is the vertex number of the pivot corner: 0 bottom left, 1 top left, 2
        // top right, 3 bottom right.
        if (RadialCut(xy, uv, fillAmount_, fillClockwise_, fillOrigin_)) AddQuad(vh, xy, c, uv);
        return;
    }
    if (fillMethod_ == FillMethod::Radial180) {
        for (int side = 0; side < 2; ++side) {
            float fx0, fx1, fy0, fy1;
            // The pivot is the middle of one side: bottom, left, top or right for origins 0 to 3.
            // Origins 2 and 3 swap the halves so that side 0 remains the first one reached
            // clockwise.
            const int even = fillOrigin_ > 1 ? 1 : 0;
            if (fillOrigin_ == 0 || fillOrigin_ == 2) {
                fy0 = 0;
                fy1 = 1;
                if (side == even) {
                    fx0 = 0;
                    fx1 = 0.5f;
                } else {
                    fx0 = 0.5f;
                    fx1 = 1;
                }
            } else {
                fx0 = 0;
                fx1 = 1;
                if (side == even) {
                    fy0 = 0.5f;
                    fy1 = 1;
                } else {
                    fy0 = 0;
                    fy1 = 0.5f;
                }
            }
            SetSection(xy, uv, v, t, fx0, fx1, fy0, fy1);
            // Each half covers half of the amount: at 0.75 clockwise, side 0 gets 1.5, clamped to
            // full, and side 1 gets 0.5. Counterclockwise the sides trade places.
            const float value = fillClockwise_ ? fillAmount_ * 2 - static_cast<float>(side)
                                               : fillAmount_ * 2 - static_cast<float>(1 - side);
            if (RadialCut(xy, uv, Mathf::Clamp01(value), fillClockwise_,
                          (side + fillOrigin_ + 3) % 4)) {
                AddQuad(vh, xy, c, uv);
            }
        }
        return;
    }
    for (int corner = 0; corner < 4; ++corner) {
        const float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
        const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f;
        const float fy1 = corner == 0 || corner == 3 ? 0.5f : 1.0f;
        // Refills both quads on every turn, because the cut before it has moved their vertices.
        SetSection(xy, uv, v, t, fx0, fx1, fy0, fy1);
        // Quarters fill one after another: at 0.6 clockwise from origin 0 they get 1, 1, 0.4 and
        // nothing. Origins 0 to 3 start at the bottom, right, top and left, so 1 and 3 are the
        // reverse of the half-circle numbering.
        const float value =
            fillClockwise_ ? fillAmount_ * 4 - static_cast<float>((corner + fillOrigin_) % 4)
                           : fillAmount_ * 4 - static_cast<float>(3 - ((corner + fillOrigin_) % 4));
        // The corner opposite the quarter's own is the centre of the image, which all four
        // quarters turn around.
        if (RadialCut(xy, uv, Mathf::Clamp01(value), fillClockwise_, (corner + 2) % 4))
            AddQuad(vh, xy, c, uv);
    }
}

void Image::Bind(Binder& b) {
    Graphic::Bind(b);
    // The binder gets the fields themselves and not the setters, so a bound method doesn't reset
    // the origin.
    b.Value("sprite", sprite_);
    b.Value("type", type_);
    b.Value("preserveAspect", preserveAspect_);
    b.Value("fillCenter", fillCenter_);
    b.Value("fillMethod", fillMethod_);
    b.Value("fillAmount", fillAmount_);
    b.Value("fillClockwise", fillClockwise_);
    b.Value("fillOrigin", fillOrigin_);
    b.Value("pixelsPerUnitMultiplier", ppuMultiplier_);
    b.Value("alphaHitTestMinimumThreshold", alphaHitThreshold_);
    // This is a request and not a stored setting. It comes last because sizing needs the sprite
    // bound above.
    bool nativeSize = false;
    b.Value("setNativeSize", nativeSize);
    if (nativeSize) SetNativeSize();
}

}  // namespace platform

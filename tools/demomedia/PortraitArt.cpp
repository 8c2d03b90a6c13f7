/*
 * Draws a character's body picture and the small face sprites laid over it: eyes with brows,
 * mouths and extra parts. Coordinates are written once for the small size, and a Frame maps them
 * to the canvas in use, either the whole body or a sprite's crop of it. Body and sprites take the
 * feature positions from FeaturesFor, which is what makes them line up, so a feature must be moved
 * there and not in one drawing alone. MakeSprite fixes the crop and fills in the Frame before
 * anything is painted. Within each picture the order of fills is the depth order.
 */
#include "PortraitArt.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "Painter.h"

namespace demomedia {

namespace {
using Color = Painter::Color;
using Vec = Shape::Vec;
Color C(const std::string& hex) {
    return Painter::Hex(hex);
}

// Figures are designed at the small size; this maps design coordinates to a canvas. The eye line
// (y 262) stays at the same height for every size so the larger sizes are closer views.
constexpr float kAnchorX = 280, kAnchorY = 262;

struct Frame {
    float s;       // scale of the size
    float cx;      // body picture centre x
    float ox, oy;  // canvas origin inside the body picture
    Vec P(float x, float y) const {
        return {(x - kAnchorX) * s + cx - ox, (y - kAnchorY) * s + kAnchorY - oy};
    }
    float L(float len) const { return len * s; }
    Shape Ellipse(float x, float y, float rx, float ry) const {
        const Vec p = P(x, y);
        return Shape::Ellipse(p.x, p.y, L(rx), L(ry));
    }
    Shape Circle(float x, float y, float r) const { return Ellipse(x, y, r, r); }
    Shape RoundRect(float x, float y, float w, float h, float r) const {
        const Vec p = P(x, y);
        return Shape::RoundedRect(p.x, p.y, L(w), L(h), L(r));
    }
    Shape Capsule(float x0, float y0, float x1, float y1, float r) const {
        return Shape::Capsule(P(x0, y0), P(x1, y1), L(r));
    }
    Shape Curve(float x0, float y0, float cx1, float cy1, float x1, float y1, float w) const {
        return Shape::Curve(P(x0, y0), P(cx1, cy1), P(x1, y1), L(w));
    }
    Shape Poly(std::initializer_list<std::pair<float, float>> pts) const {
        std::vector<Vec> v;
        for (auto [x, y] : pts)
            v.push_back(P(x, y));
        return Shape::Polygon(std::move(v));
    }
    Shape Box(float x0, float y0, float x1, float y1) const {
        const Vec a = P(x0, y0), b = P(x1, y1);
        return Shape::Box(a.x, a.y, b.x, b.y);
    }
};

// Where the features sit for a pose, in design coordinates.
struct Features {
    float headX, faceRx;
    float eyeL, eyeR, eyeY;
    float mouthX, mouthY;
};

// Pose B is turned towards smaller x: the head centre is at 262 but the eyes centre on 244 and the
// mouth on 246, with a narrower face. Any other pose gets the frontal layout.
Features FeaturesFor(char pose) {
    if (pose == 'B') return {262, 92, 206, 282, 262, 246, 318};
    return {280, 100, 240, 320, 262, 280, 318};
}

// The fixed rectangles the face-part sprites cover, in design coordinates.
struct Region {
    float x0, y0, x1, y1;
};
// Depends on the pose alone, not on the expression or frame, so eye frames can be swapped without
// shifting. It must hold the highest brow, whose control point is 56 above the eye line, and the
// glasses, which use the same rectangle.
Region EyeRegion(const Features& f) {
    const float c = (f.eyeL + f.eyeR) / 2;
    return {c - 95, f.eyeY - 62, c + 95, f.eyeY + 34};
}
// Has to contain the largest mouth: surprised and fully open, it reaches 21 below the mouth point,
// or 22.6 with its line.
Region MouthRegion(const Features& f) {
    return {f.mouthX - 40, f.mouthY - 24, f.mouthX + 40, f.mouthY + 26};
}
Region CheekRegion(const Features& f) {
    const float c = (f.eyeL + f.eyeR) / 2;
    return {c - 95, f.eyeY + 12, c + 95, f.eyeY + 48};
}
// The drop with its rim spans from about 68 to 22 above the eye line, just inside these limits;
// enlarging it means enlarging this.
Region SweatRegion(const Features& f) {
    return {f.eyeR + 40, f.eyeY - 80, f.eyeR + 80, f.eyeY - 20};
}

PortraitArt::Sprite MakeSprite(const PortraitName& name, const Region& r, Frame& frame) {
    const float s = static_cast<float>(name.Scale());
    const float cx = static_cast<float>(PortraitArt::BodyWidth(name)) / 2;
    const int x0 = static_cast<int>(std::floor((r.x0 - kAnchorX) * s + cx));
    const int y0 = static_cast<int>(std::floor((r.y0 - kAnchorY) * s + kAnchorY));
    const int x1 = static_cast<int>(std::ceil((r.x1 - kAnchorX) * s + cx));
    const int y1 = static_cast<int>(std::ceil((r.y1 - kAnchorY) * s + kAnchorY));
    PortraitArt::Sprite sp;
    sp.image = Image(x1 - x0, y1 - y0);
    sp.bodyX = x0;
    sp.bodyY = y0;
    sp.bodyWidth = PortraitArt::BodyWidth(name);
    sp.bodyHeight = PortraitArt::kHeight;
    frame = Frame{s, cx, static_cast<float>(x0), static_cast<float>(y0)};
    return sp;
}

// Lines are the hair colour taken 60% towards near-black, so they stay in tone with each
// character.
Color LineColour(const MediaSpec::Character& c) {
    return Painter::Mix(C(c.hair), C("#1a1020"), 0.6f);
}

// Here face is the variant from 1 to 4, not the raw face number, and y grows downwards. All sizes
// are offsets from the eye point (ex, ey) in design units.
void DrawEye(Painter& p, const Frame& f, const MediaSpec::Character& ch, float ex, float ey,
             int face, int frame, bool right) {
    const Color line = LineColour(ch);
    const Color iris = C(ch.eyes);
    const float side = right ? 1.0f : -1.0f;
    float wrx = 17, wry = 19, irx = 12, iry = 17, prx = 6, pry = 9;
    if (face == 4) {
        wrx = 19, wry = 22, irx = 9, iry = 12, prx = 4, pry = 6;
    } else if (face == 3) {
        irx = 11, iry = 15;
    }
    // A closed eye is a single stroke and needs none of the layers below. For variant 2 the middle
    // is pulled up into a smiling arc; for the others it sags and gets a short lash at the outer
    // corner.
    if (frame == 2) {
        if (face == 2) {
            p.Fill(f.Curve(ex - 18, ey + 6, ex, ey - 10, ex + 18, ey + 6, 4.5f), line);
        } else {
            p.Fill(f.Curve(ex - 18, ey + 2, ex, ey + 10, ex + 18, ey + 2, 4.5f), line);
            p.Fill(f.Capsule(ex + side * 18, ey + 2, ex + side * 23, ey - 1, 1.6f), line);
        }
        return;
    }
    Shape white = f.Ellipse(ex, ey + 2, wrx, wry);
    float lidY = ey - wry + 8;
    if (frame == 1) {
        // Cutting the white is enough to half close the eye, because the iris, pupil and
        // highlights are each intersected with it later.
        white = white.Intersect(f.Box(ex - 30, ey - 1, ex + 30, ey + 40));
        lidY = ey + 1;
    }
    // Flattens the bottom of a smiling eye: the white would reach 21 below the eye point and is
    // cut at 11. Both cuts must come before the iris is built.
    if (face == 2) white = white.Intersect(f.Box(ex - 30, ey - 40, ex + 30, ey + 11));
    p.Fill(white, C("#fdfcfb"));
    const Shape irisShape = f.Ellipse(ex, ey + 3, irx, iry).Intersect(white);
    const Vec top = f.P(ex, ey - iry), bottom = f.P(ex, ey + iry);
    p.Fill(irisShape, Painter::Linear(top.x, top.y, bottom.x, bottom.y,
                                      {{0, Painter::Shade(iris, -0.55f)},
                                       {0.55f, iris},
                                       {1, Painter::Shade(iris, 0.35f)}}));
    p.Fill(f.Ellipse(ex, ey + 4, prx, pry).Intersect(white), Painter::Shade(iris, -0.7f));
    // The highlights are offset the same way in both eyes rather than mirrored, so the light seems
    // to come from one side.
    p.Fill(f.Circle(ex - 5, ey - 3, face == 4 ? 3.5f : 4.5f).Intersect(white), C("#ffffff"));
    p.Fill(f.Circle(ex + 4, ey + 9, 2).Intersect(white), C("#ffffff"), 0.7f);
    // upper lid with a flick at the outer corner, lower lid faint
    if (frame == 1) {
        p.Fill(f.Curve(ex - 19, lidY, ex, lidY - 6, ex + 19, lidY, 5), line);
    } else {
        p.Fill(f.Curve(ex - wrx - 2, ey - 6, ex, ey - wry - 8, ex + wrx + 2, ey - 6, 5), line);
    }
    // The flick has to start where the lid stroke ends. With wry at 19, lidY is ey - 11, and
    // adding 5 gives ey - 6, the height of the open lid's ends; when half closed, lidY is already
    // that height.
    p.Fill(f.Capsule(ex + side * (wrx + 1), lidY + (frame == 1 ? 0 : 5), ex + side * (wrx + 7),
                     lidY - 2, 1.8f),
           line);
    if (face == 2) {
        p.Fill(f.Curve(ex - 14, ey + 13, ex, ey + 6, ex + 14, ey + 13, 2.2f), line, 0.8f);
    } else {
        p.Fill(f.Capsule(ex - 9, ey + wry + 2, ex + 9, ey + wry + 2, 0.9f), line, 0.45f);
    }
}

void DrawBrow(Painter& p, const Frame& f, const MediaSpec::Character& ch, float ex, float ey,
              int face, bool right) {
    const Color brow = Painter::Mix(C(ch.hair), C("#1a1020"), 0.35f);
    // Lets one set of offsets serve both brows: ex + inner * 17 is the end near the nose on either
    // side.
    const float inner = right ? -1.0f : 1.0f;  // direction towards the middle of the face
    float by = ey - 38;
    if (face == 2) by = ey - 42;
    if (face == 4) by = ey - 48;
    // The troubled brow slopes instead of arching: its inner end sits 8 above the base line and
    // its outer end 4 below.
    if (face == 3) {
        p.Fill(f.Curve(ex + inner * 17, by - 8, ex, by - 2, ex - inner * 18, by + 4, 4), brow);
    } else {
        const float arch = face == 4 ? 8.0f : (face == 2 ? 6.0f : 4.0f);
        p.Fill(f.Curve(ex + inner * 17, by + 2, ex, by - arch, ex - inner * 18, by + 1, 4), brow);
    }
}
}  // namespace

// Distance from the sprite's left edge to the body's centre line, in sprite widths. Frontal eyes
// at scale 1 give (280 - 185) / 190 = 0.5; in pose B the sprite starts at 149 and the result is
// about 0.69.
double PortraitArt::Sprite::PivotX() const {
    return (bodyWidth / 2.0 - bodyX) / image.Width();
}

// Measured upwards from the sprite's bottom edge, so it is negative for a sprite that ends above
// the bottom of the body: eyes at scale 1 give (200 + 96 - 700) / 96, about -4.2.
double PortraitArt::Sprite::PivotY() const {
    return static_cast<double>(bodyY + image.Height() - bodyHeight) / image.Height();
}

int PortraitArt::BodyWidth(const PortraitName& name) {
    // Rounding keeps a product that falls just under a whole number from losing a pixel; the
    // widths are 560, 728 and 924.
    return static_cast<int>(std::lround(kSmallWidth * name.Scale()));
}

Image PortraitArt::DrawBody(const MediaSpec::Character& ch, const PortraitName& body) {
    const int width = BodyWidth(body);
    Image img(width, kHeight);
    Painter p(img);
    const Frame f{static_cast<float>(body.Scale()), static_cast<float>(width) / 2, 0, 0};
    const Features ft = FeaturesFor(body.pose);
    const Color skin = C(ch.skin);
    const Color hair = C(ch.hair);
    // A costume without an entry falls back to the first outfit in the map, so a character needs
    // at least one.
    const auto outfitIt = ch.outfits.find(body.costume);
    const Color outfit =
        C(outfitIt != ch.outfits.end() ? outfitIt->second : ch.outfits.begin()->second);
    const Color accent = C(ch.accent);
    const Color outline = Painter::Mix(hair, C("#140c18"), 0.55f);
    const float ow = f.L(3);
    const bool back = body.pose == 'C';
    const float hx = back ? 280 : ft.headX;
    const std::string& style = ch.hairStyle;

    // hair that falls behind the head and shoulders
    Shape backHair = f.Ellipse(hx + (body.pose == 'B' ? 10 : 0), 232, 114, 124);
    if (style == "long") backHair = backHair.Union(f.RoundRect(hx - 120, 140, 240, 420, 110));
    if (style == "bob") backHair = backHair.Union(f.RoundRect(hx - 116, 140, 232, 262, 96));
    if (style == "ponytail") backHair = backHair.Union(f.Ellipse(hx + 108, 300, 36, 104));
    if (style == "bun") backHair = backHair.Union(f.Circle(hx, 108, 46));
    if (style == "spiky") {
        backHair = backHair.Union(f.Poly({{hx - 110, 200},
                                          {hx - 130, 110},
                                          {hx - 60, 140},
                                          {hx - 40, 80},
                                          {hx + 10, 124},
                                          {hx + 60, 82},
                                          {hx + 80, 140},
                                          {hx + 136, 118},
                                          {hx + 112, 210}}));
    }

    // body: torso, sleeves, neck
    const float torsoX = body.pose == 'B' ? 108 : 100;
    // Torso and sleeves run past the bottom of the picture on purpose: 446 + 420 is 866 against a
    // height of 700, so no lower edge or outline shows.
    const Shape torso = f.RoundRect(torsoX, 446, 360, 420, 112);
    Shape sleeves = f.Capsule(124, 540, 108, 760, 42).Union(f.Capsule(436, 540, 452, 760, 42));
    Shape raisedArm, hand;
    // Arm 2 replaces the hanging sleeve at larger x with an upper arm, a forearm bent back across
    // the chest and a hand. Seen from behind, both arms stay down.
    if (body.arm == 2 && !back) {
        sleeves = f.Capsule(124, 540, 108, 760, 42);
        raisedArm = f.Capsule(438, 530, 404, 650, 38).Union(f.Capsule(404, 650, 322, 590, 32));
        hand = f.Circle(314, 582, 26);
    }
    const Shape neck = f.RoundRect(hx - 28, 330, 56, 130, 20);
    Shape head = f.Ellipse(hx, 250, ft.faceRx, 116);

    Shape silhouette = backHair.Union(torso).Union(sleeves).Union(neck).Union(head);
    if (!raisedArm.Empty()) silhouette = silhouette.Union(raisedArm).Union(hand);
    // One outline goes round the union of all parts, so no line appears where they join. It has to
    // come first, as the parts then cover everything but its rim.
    p.Fill(silhouette.Grow(ow), outline);
    p.Fill(backHair, hair);
    p.Fill(sleeves, Painter::Shade(outfit, -0.12f));
    p.Fill(neck, Painter::Shade(skin, -0.12f));
    const Vec tTop = f.P(0, 446), tBottom = f.P(0, 700);
    p.Fill(torso, Painter::Linear(
                      0, tTop.y, 0, tBottom.y,
                      {{0, Painter::Shade(outfit, 0.08f)}, {1, Painter::Shade(outfit, -0.1f)}}));
    if (!back) {
        // collar: a skin-coloured V with an accent trim
        p.Fill(f.Poly({{hx - 34, 444}, {hx + 34, 444}, {hx, 512}}), skin);
        p.Fill(Shape::Polyline({f.P(hx - 44, 440), f.P(hx, 514), f.P(hx + 44, 440)}, f.L(10)),
               accent);
        p.Fill(f.Poly({{hx - 8, 514}, {hx + 8, 514}, {hx + 14, 560}, {hx, 574}, {hx - 14, 560}}),
               accent);
    } else {
        p.Fill(f.Capsule(280, 470, 280, 700, 2), Painter::Shade(outfit, -0.25f), 0.6f);
    }
    // The torso minus a copy shrunk by 14 units leaves a band along its inner edge, which is
    // shaded lightly to give it volume.
    p.Fill(torso.Intersect(f.Box(0, 446, 640, 700)).Subtract(torso.Grow(-f.L(14))),
           Painter::Shade(outfit, -0.18f), 0.35f);
    if (!raisedArm.Empty()) {
        // The raised arm lies in front of the torso, where the outline of the silhouette has been
        // painted over, so arm and hand each get their own.
        p.Fill(raisedArm.Grow(ow), outline);
        p.Fill(raisedArm, Painter::Shade(outfit, -0.06f));
        p.Fill(hand.Grow(ow), outline);
        p.Fill(hand, skin);
    }

    // From behind, the head is painted entirely in hair colour. It comes after the torso so that
    // the hair falls over the collar, and the early return leaves out ears and face.
    if (back) {
        p.Fill(head.Grow(ow), outline);
        p.Fill(head.Union(f.Ellipse(280, 232, 114, 124)), hair);
        p.Fill(f.Curve(220, 150, 280, 128, 340, 150, 8), C("#ffffff"), 0.25f);
        return img;
    }
    // ears, face, a hint of a nose; the eyes and mouth come from the face-part sprites
    if (style != "long") {
        // The ears are drawn before the head, which hides their inner halves. The turned pose
        // shows only the ear on the far side from where the face points; long hair hides both.
        const float earX = body.pose == 'B' ? hx + ft.faceRx - 6 : hx + ft.faceRx - 4;
        p.FillOutlined(f.Ellipse(earX, 268, 15, 22), skin, outline, ow * 0.7f);
        if (body.pose == 'A')
            p.FillOutlined(f.Ellipse(hx - ft.faceRx + 4, 268, 15, 22), skin, outline, ow * 0.7f);
    }
    // The silhouette's outline does not run between chin and neck, so a thin rim of darker skin
    // separates them.
    p.Fill(head.Grow(f.L(2)), Painter::Shade(skin, -0.35f));
    const Vec hc = f.P(hx - 30, 200);
    p.Fill(head,
           Painter::Radial(hc.x, hc.y, f.L(190),
                           {{0, Painter::Shade(skin, 0.1f)}, {1, Painter::Shade(skin, -0.05f)}}));
    p.Fill(f.Curve(ft.mouthX - 4, 288, ft.mouthX, 292, ft.mouthX + 4, 290, 2.5f),
           Painter::Shade(skin, -0.3f), 0.8f);

    // fringe over the forehead, cut in points above the brows
    const float b = hx - 280;
    // The ellipse gives the rounded crown and the polygon the jagged lower edge, whose tips hang
    // to between 214 and 250 while the notches rise to between 190 and 204.
    Shape fringe = f.Ellipse(hx, 236, ft.faceRx + 14, 130)
                       .Intersect(f.Poly({{b + 140, 90},
                                          {b + 420, 90},
                                          {b + 420, 250},
                                          {b + 388, 236},
                                          {b + 364, 204},
                                          {b + 340, 222},
                                          {b + 312, 192},
                                          {b + 284, 214},
                                          {b + 254, 190},
                                          {b + 226, 216},
                                          {b + 198, 200},
                                          {b + 172, 236},
                                          {b + 140, 250}}));
    // Two side locks cover the edges of the face down to y 380.
    if (style == "long" || style == "bob") {
        fringe = fringe.Union(f.Capsule(hx - ft.faceRx + 4, 210, hx - ft.faceRx + 2, 380, 20))
                     .Union(f.Capsule(hx + ft.faceRx - 4, 210, hx + ft.faceRx - 2, 380, 20));
    }
    p.Fill(fringe.Grow(f.L(1.5f)), outline);
    const Vec ft0 = f.P(0, 110), ft1 = f.P(0, 240);
    p.Fill(fringe,
           Painter::Linear(0, ft0.y, 0, ft1.y,
                           {{0, Painter::Shade(hair, 0.12f)}, {1, Painter::Shade(hair, -0.15f)}}));
    p.Fill(f.Curve(hx - 62, 150, hx, 126, hx + 62, 150, 7), C("#ffffff"), 0.3f);
    return img;
}

PortraitArt::Sprite PortraitArt::DrawEyes(const MediaSpec::Character& ch, const PortraitName& face,
                                          int faceNumber, int frame) {
    const Features ft = FeaturesFor(face.pose);
    Frame f{};
    Sprite sp = MakeSprite(face, EyeRegion(ft), f);
    // The painter keeps a reference to the sprite's image, so it is created only once the sprite
    // is complete.
    Painter p(sp.image);
    // Expressions repeat every four faces: 5 is drawn like 1 and 8 like 4.
    const int variant = (faceNumber - 1) % 4 + 1;
    for (bool right : {false, true}) {
        const float ex = right ? ft.eyeR : ft.eyeL;
        // The brow ignores the frame, so it stays still during a blink.
        DrawBrow(p, f, ch, ex, ft.eyeY, variant, right);
        DrawEye(p, f, ch, ex, ft.eyeY, variant, frame, right);
    }
    return sp;
}

PortraitArt::Sprite PortraitArt::DrawMouth(const PortraitName& face, int faceNumber, int frame) {
    const Features ft = FeaturesFor(face.pose);
    Frame f{};
    Sprite sp = MakeSprite(face, MouthRegion(ft), f);
    Painter p(sp.image);
    const float mx = ft.mouthX, my = ft.mouthY;
    const Color line = C("#7a3036");
    const Color inside = C("#8c2834");
    const Color tongue = C("#e6788a");
    // The tongue is clipped to the mouth, so it shows only as far as the mouth opens. Its top is 7
    // below the mouth point: a neutral mouth fully open reaches 17 and shows it well, while the
    // smallest surprised one reaches 5 and shows none.
    auto open = [&](const Shape& m) {
        p.Fill(m.Grow(f.L(1.6f)), line);
        p.Fill(m, inside);
        const Vec t = f.P(mx, my + 14);
        p.Fill(Shape::Ellipse(t.x, t.y, f.L(11), f.L(7)).Intersect(m), tongue);
    };
    const int variant = (faceNumber - 1) % 4 + 1;
    switch (variant) {
        // The box starts at the centre height of the ellipse, which leaves its lower half: a grin
        // with a flat upper edge.
        case 2:  // smile
            if (frame == 0)
                p.Fill(f.Curve(mx - 20, my - 4, mx, my + 10, mx + 20, my - 4, 3.2f), line);
            else if (frame == 1)
                open(f.Ellipse(mx, my - 3, 16, 13)
                         .Intersect(f.Box(mx - 30, my - 3, mx + 30, my + 20)));
            else
                open(f.Ellipse(mx, my - 4, 20, 19)
                         .Intersect(f.Box(mx - 30, my - 4, mx + 30, my + 24)));
            break;
        case 3:  // troubled
            if (frame == 0)
                p.Fill(f.Curve(mx - 13, my + 3, mx, my - 4, mx + 13, my + 3, 3), line);
            else if (frame == 1)
                open(f.Ellipse(mx, my + 1, 9, 5));
            else
                open(f.Ellipse(mx, my + 2, 11, 10));
            break;
        // Even frame 0 is a small open mouth here, not a line.
        case 4:  // surprised
            if (frame == 0)
                open(f.Ellipse(mx, my + 1, 6, 4));
            else if (frame == 1)
                open(f.Ellipse(mx, my + 2, 9, 10));
            else
                open(f.Ellipse(mx, my + 4, 13, 17));
            break;
        default:  // neutral
            if (frame == 0)
                p.Fill(f.Curve(mx - 14, my, mx, my + 4, mx + 14, my, 3), line);
            else if (frame == 1)
                open(f.Ellipse(mx, my + 2, 11, 6));
            else
                open(f.Ellipse(mx, my + 4, 14, 13));
            break;
    }
    return sp;
}

PortraitArt::Sprite PortraitArt::DrawPart(const MediaSpec::Character& ch,
                                          const PortraitName& part) {
    const Features ft = FeaturesFor(part.pose);
    Frame f{};
    const std::string& label = part.partLabel;
    if (label == "照れ") {
        Sprite sp = MakeSprite(part, CheekRegion(ft), f);
        Painter p(sp.image);
        // Each cheek gets a soft blush and three slanted strokes 9 units apart.
        for (float ex : {ft.eyeL, ft.eyeR}) {
            p.Fill(f.Ellipse(ex, ft.eyeY + 30, 24, 10), C("#ff7f9a"), 0.45f);
            for (int i = -1; i <= 1; ++i) {
                const float x = ex + static_cast<float>(i) * 9;
                p.Fill(f.Capsule(x + 3, ft.eyeY + 25, x - 3, ft.eyeY + 35, 1.3f), C("#e0506e"),
                       0.7f);
            }
        }
        return sp;
    }
    if (label == "眼鏡") {
        Sprite sp = MakeSprite(part, EyeRegion(ft), f);
        Painter p(sp.image);
        const Color frame = Painter::Mix(C(ch.hair), C("#202030"), 0.5f);
        for (float ex : {ft.eyeL, ft.eyeR}) {
            const Shape lens = f.RoundRect(ex - 27, ft.eyeY - 22, 54, 46, 14);
            p.Fill(lens, C("#cfe6ff"), 0.18f);
            // Taking the lens out of its grown copy leaves a rim 3 units wide, so the eyes stay
            // visible through the faint tint.
            p.Fill(lens.Grow(f.L(3)).Subtract(lens), frame);
        }
        const float mid = (ft.eyeL + ft.eyeR) / 2;
        // The bridge spans the gap between the lenses: with eyes at 240 and 320 they end at 267
        // and begin at 293, which is mid - 13 and mid + 13.
        p.Fill(f.Curve(mid - 13, ft.eyeY - 8, mid, ft.eyeY - 14, mid + 13, ft.eyeY - 8, 3), frame);
        return sp;
    }
    if (label == "汗") {
        Sprite sp = MakeSprite(part, SweatRegion(ft), f);
        Painter p(sp.image);
        const float x = ft.eyeR + 60, y = ft.eyeY - 44;
        const Shape drop =
            f.Circle(x, y + 8, 12).Union(f.Poly({{x - 11, y + 3}, {x + 11, y + 3}, {x, y - 22}}));
        p.Fill(drop.Grow(f.L(2)), C("#4a7fb8"));
        p.Fill(drop, C("#bfe3ff"));
        p.Fill(f.Ellipse(x - 4, y + 6, 3, 5), C("#ffffff"));
        return sp;
    }
    // An unknown label stops the run here instead of yielding an empty sprite.
    throw std::runtime_error("no drawing for the extra part " + label);
}

}  // namespace demomedia

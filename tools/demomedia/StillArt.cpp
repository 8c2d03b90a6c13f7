/*
 * Paints whole pictures in code: DrawStill fills a full-size scene and DrawItem puts an object on
 * a card, each picking its branch by pic.scene and throwing on a name it does not know. Both build
 * the image from back to front, so the order of calls decides what covers what. Painter, the
 * BackgroundArt helpers and Figure draw into the same Image. Stills take their random numbers from
 * one generator, so adding or moving a draw changes what follows it.
 */
#include "StillArt.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "BackgroundArt.h"
#include "Painter.h"
#include "Rng.h"
#include "TextPainter.h"

namespace demomedia {

namespace {
using Color = Painter::Color;
using Vec = Shape::Vec;
Color C(const char* hex) {
    return Painter::Hex(hex);
}

// The corners go round the edge in turn, since Polygon joins neighbours and would cross itself
// otherwise. The turn is the same as in Rot, so details passed through Rot with the same centre
// and angle keep their place on the rectangle.
Shape RotRect(float cx, float cy, float w, float h, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<Vec> pts;
    for (auto [dx, dy] :
         {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}) {
        pts.push_back({cx + dx * c - dy * s, cy + dx * s + dy * c});
    }
    return Shape::Polygon(std::move(pts));
}

// y grows downwards, so a positive angle turns clockwise on screen: an offset of (1, 0) turned a
// quarter becomes (0, 1), below the centre.
Vec Rot(Vec p, Vec centre, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec d = p - centre;
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

// Call it before filling the shape, which then covers the middle and leaves a dark rim, widest to
// the lower right.
void Shadow(Painter& p, const Shape& shape) {
    p.Glow(shape.Translate(8, 12), Color(0, 0, 0, 1), 18, 0.35f);
}

// (x, y) is the head and angle the direction of flight; the tail is laid backwards from it,
// thinning and fading. From (900, 140) with length 260 and angle 2.6 it reaches back to about
// (1123, 6), up and to the right.
void ShootingStar(Image& img, float x, float y, float len, float angle) {
    Painter p(img);
    const float dx = std::cos(angle), dy = std::sin(angle);
    for (int i = 0; i < 12; ++i) {
        const float t0 = static_cast<float>(i) / 12, t1 = static_cast<float>(i + 1) / 12;
        p.Fill(Shape::Capsule({x - dx * len * t0, y - dy * len * t0},
                              {x - dx * len * t1, y - dy * len * t1}, 2.0f * (1 - t0) + 0.3f),
               C("#ffffff"), 0.9f * (1 - t0));
    }
    p.Glow(Shape::Circle(x, y, 2.5f), C("#dfe8ff"), 16, 0.7f);
}
}  // namespace

void StillArt::Figure(Image& img, float x, float groundY, float h, Color colour, bool longHair) {
    Painter p(img);
    const float headR = h * 0.12f;
    // Puts the top of the head at groundY - h. With h = 170 and groundY = 506 the radius is 20.4
    // and the head's centre lies at 356.4. The round ends of the legs reach h * 0.05 below
    // groundY, here 8.5 pixels, which sinks the feet into the ground.
    const float headY = groundY - h + headR;
    Shape body = Shape::Polygon({{x - h * 0.16f, groundY - h * 0.62f},
                                 {x + h * 0.16f, groundY - h * 0.62f},
                                 {x + h * 0.20f, groundY - h * 0.2f},
                                 {x - h * 0.20f, groundY - h * 0.2f}})
                     .Union(Shape::Circle(x, headY, headR))
                     .Union(Shape::RoundedRect(x - h * 0.17f, groundY - h * 0.72f, h * 0.34f,
                                               h * 0.2f, h * 0.08f))
                     .Union(Shape::Capsule({x - h * 0.08f, groundY - h * 0.22f},
                                           {x - h * 0.09f, groundY}, h * 0.05f))
                     .Union(Shape::Capsule({x + h * 0.08f, groundY - h * 0.22f},
                                           {x + h * 0.09f, groundY}, h * 0.05f));
    if (longHair) {
        body = body.Union(Shape::RoundedRect(x - headR * 1.1f, headY - headR * 0.6f, headR * 2.2f,
                                             headR * 2.6f, headR * 0.9f));
    }
    p.Fill(body, colour);
}

Image StillArt::DrawStill(const MediaSpec::Picture& pic) {
    using BA = BackgroundArt;
    Image img(BA::kWidth, BA::kHeight, Color::Black());
    Painter p(img);
    // Seeding by name gives two pictures of one scene different details; renaming a picture
    // changes it.
    Rng rng(Rng::Hash(pic.name.c_str()));
    const float W = BA::kWidth, H = BA::kHeight;
    if (pic.scene == "hill") {
        const bool night = pic.time == "night";
        p.FillAll(BA::SkyPaint(pic.time, 0, 520));
        if (night) {
            BA::Stars(img, rng, 320, 480);
            BA::Moon(img, 980, 140, 50);
        } else {
            BA::Sun(img, 820, 470, 96, C("#ffb36b"));
            for (int i = 0; i < 5; ++i) {
                p.Fill(Shape::Ellipse(static_cast<float>(rng.Range(0, W)),
                                      static_cast<float>(rng.Range(80, 330)),
                                      static_cast<float>(rng.Range(140, 300)), 9),
                       C("#ffc0b0"), 0.5f);
            }
        }
        p.Fill(BA::Hills(rng, W, 560, 18, H), night ? C("#1a2446") : C("#6b3f63"));
        const Color sil = night ? C("#0a0e22") : C("#2a1630");
        std::vector<Vec> hill;
        for (float x = -10; x <= W + 10; x += 10) {
            // A parabola with its crest at (560, 500) that has dropped 200 pixels at 620 to either
            // side, so x = 1180 gives y = 700.
            const float u = (x - 560) / 620;
            hill.push_back({x, 500 + 200 * u * u});
        }
        hill.push_back({W + 10, H});
        hill.push_back({-10, H});
        p.Fill(Shape::Polygon(hill), sil);
        Figure(img, 528, 506, 170, sil, true);
        Figure(img, 598, 506, 190, sil, false);
        // Bridges the narrow gap between the two bodies so that they read as joined.
        p.Fill(Shape::Capsule({548, 420}, {578, 420}, 6), sil);
        for (int i = 0; i < 40; ++i) {
            const float gx = static_cast<float>(rng.Range(0, W));
            // Repeats the crest formula above and must change with it. Roots start 2 pixels under
            // the edge so that no gap shows.
            const float u = (gx - 560) / 620;
            const float gy = 500 + 200 * u * u;
            p.Fill(Shape::Curve({gx, gy + 2}, {gx + 3, gy - 10},
                                {gx + static_cast<float>(rng.Range(-6, 10)), gy - 22}, 2),
                   sil);
        }
    } else if (pic.scene == "letter") {
        p.FillAll(Painter::Linear(0, 0, W, H, {{0, C("#b3845a")}, {1, C("#8a5f3c")}}));
        for (int i = 0; i < 9; ++i) {
            const float y =
                40 + static_cast<float>(i) * 80 + static_cast<float>(rng.Range(-10, 10));
            p.Fill(Shape::Rect(0, y, W, 3), C("#6e4a2c"), 0.35f);
        }
        // Shared by the sheet and its writing: lines are laid out upright, then turned by a around
        // the sheet's centre (560, 380). Before turning, the sheet spans x 300 to 820 and y 70 to
        // 690, and the text starts at x = 340 with lines from y = 150 to 590. Moving the sheet
        // means changing the centre in both places.
        const float a = -0.08f;
        const Shape paper = RotRect(560, 380, 520, 620, a);
        Shadow(p, paper);
        p.Fill(paper, C("#fbf6ea"));
        for (int line = 0; line < 11; ++line) {
            std::vector<Vec> ink;
            const float ly = 150 + static_cast<float>(line) * 44;
            const float len = line == 10 ? 220.0f : static_cast<float>(rng.Range(300, 400));
            for (float t = 0; t <= len; t += 6) {
                ink.push_back(
                    Rot({340 + t, ly + 5 * std::sin(t * 0.25f + static_cast<float>(line)) *
                                           static_cast<float>(rng.Range(0.4, 1.0))},
                        {560, 380}, a));
            }
            p.Fill(Shape::Polyline(ink, 2.4f), C("#2d3f7a"), 0.85f);
        }
        const Shape envelope = RotRect(1000, 250, 360, 230, 0.18f);
        Shadow(p, envelope);
        p.Fill(envelope, C("#f0e2c8"));
        // The envelope's upper corners and a flap tip just below its middle, turned with the
        // envelope's centre and angle. The seal drawn next hides the tip, which lands near (996,
        // 270).
        p.Fill(Shape::Polyline(
                   {Rot({820, 135}, {1000, 250}, 0.18f), Rot({1000, 270}, {1000, 250}, 0.18f),
                    Rot({1180, 135}, {1000, 250}, 0.18f)},
                   3),
               C("#c9b592"));
        p.Fill(Shape::Circle(1000, 268, 24), C("#b8323f"));
        const Shape pen = Shape::Capsule({920, 560}, {1180, 470}, 10);
        Shadow(p, pen);
        p.Fill(pen, C("#2b2b35"));
        p.Fill(Shape::Capsule({920, 560}, {950, 549}, 10), C("#d0b060"));
        p.FillAll(Painter::Radial(
            640, 360, 820,
            {{0, Color(0, 0, 0, 0)}, {0.6f, Color(0, 0, 0, 0)}, {1, Color(0, 0, 0, 0.45f)}}));
        p.Glow(Shape::Circle(300, 120, 80), C("#fff0c8"), 300, 0.25f);
    } else if (pic.scene == "stars") {
        p.FillAll(BA::SkyPaint("night", 0, 640));
        // These stars lie along a slanting band from y = 600 at the left to 80 at the right, up to
        // 90 pixels off it. The glows below follow the same line, dividing by 11 so that the
        // twelve of them reach both ends.
        for (int i = 0; i < 900; ++i) {
            const float t = static_cast<float>(rng.Range(0, 1));
            const float x = t * W, y = 600 - t * 520 + static_cast<float>(rng.Range(-90, 90));
            p.Fill(Shape::Circle(x, y, static_cast<float>(rng.Range(0.5, 1.4))), C("#dfe6ff"),
                   static_cast<float>(rng.Range(0.2, 0.7)));
        }
        for (int i = 0; i < 12; ++i) {
            const float t = static_cast<float>(i) / 11;
            p.Glow(Shape::Circle(t * W, 600 - t * 520, 30), C("#7f86d8"), 130, 0.12f);
        }
        BA::Stars(img, rng, 260, 600);
        ShootingStar(img, 900, 140, 260, 2.6f);
        ShootingStar(img, 420, 90, 160, 2.5f);
        // Comes after the sky so that it covers any stars below the ridge, which swings between y
        // = 570 and 630.
        std::vector<Vec> hill;
        for (float x = -10; x <= W + 10; x += 10)
            hill.push_back({x, 600 + 30 * std::sin(x * 0.004f + 1)});
        hill.push_back({W + 10, H});
        hill.push_back({-10, H});
        const Color sil = C("#05071a");
        p.Fill(Shape::Polygon(hill), sil);
        Figure(img, 600, 596, 120, sil, true);
        Figure(img, 660, 596, 132, sil, false);
    } else {
        throw std::runtime_error("unknown still scene " + pic.scene);
    }
    return img;
}

Image StillArt::DrawItem(const MediaSpec::Picture& pic) {
    Image img(kItemWidth, kItemHeight);
    Painter p(img);
    // a soft round card behind every item so it reads against any background
    const Shape card = Shape::RoundedRect(30, 20, 580, 420, 36);
    p.Glow(card.Translate(0, 8), Color(0, 0, 0, 1), 20, 0.35f);
    p.Fill(card, Painter::Radial(320, 200, 420, {{0, C("#fdfbf6")}, {1, C("#e4ddcf")}}));
    // The card less itself shrunk by 6 leaves a border 6 pixels wide inside its edge.
    p.Fill(card.Subtract(card.Grow(-6)), C("#c8b89a"));
    const std::string& s = pic.scene;
    if (s == "letter") {
        const Shape env = Shape::RoundedRect(150, 110, 340, 220, 8);
        Shadow(p, env);
        p.Fill(env, Painter::Linear(0, 110, 0, 330, {{0, C("#f7ecd6")}, {1, C("#eadbbd")}}));
        p.Fill(Shape::Polyline({{152, 114}, {320, 240}, {488, 114}}, 4), C("#cdb88f"));
        p.Fill(Shape::Polyline({{152, 326}, {280, 220}}, 3), C("#dccaa3"));
        p.Fill(Shape::Polyline({{488, 326}, {360, 220}}, 3), C("#dccaa3"));
        p.FillOutlined(Shape::Circle(320, 240, 30), C("#c23a48"), C("#8c2230"), 3);
        p.Fill(Shape::Circle(308, 236, 9)
                   .Union(Shape::Circle(332, 236, 9))
                   .Union(Shape::Polygon({{300, 240}, {340, 240}, {320, 260}})),
               C("#f3b0b8"));
    } else if (s == "key") {
        const Color gold = C("#d7a93c");
        // The hole is cut before the shaft joins, so it cannot bite into the shaft. The shaft
        // starts at x = 270, inside the ring's outer edge at 280, and the teeth begin at y = 244,
        // the shaft's lower edge.
        const Shape key = Shape::Circle(210, 230, 70)
                              .Subtract(Shape::Circle(210, 230, 34))
                              .Union(Shape::RoundedRect(270, 216, 230, 28, 10))
                              .Union(Shape::Rect(420, 244, 22, 44))
                              .Union(Shape::Rect(460, 244, 18, 32))
                              .Union(Shape::Rect(380, 244, 14, 24));
        Shadow(p, key);
        p.FillOutlined(key, gold, C("#8a6420"), 3);
        p.Fill(key.Intersect(Shape::Box(0, 0, 640, 226)), C("#f6d98a"), 0.45f);
        p.Fill(Shape::Ellipse(184, 190, 20, 8), C("#fff4cc"), 0.7f);
    } else if (s == "phone") {
        const Shape body = Shape::RoundedRect(236, 46, 168, 336, 26);
        Shadow(p, body);
        p.Fill(body, C("#24262e"));
        // Inset by 12 at the sides and 16 at top and bottom, which leaves the case showing as a
        // bezel.
        const Shape screen = Shape::RoundedRect(248, 62, 144, 304, 17);
        p.Fill(screen, Painter::Linear(0, 62, 0, 366, {{0, C("#6fa8ff")}, {1, C("#b48cff")}}));
        p.Fill(Shape::RoundedRect(296, 68, 48, 10, 5), C("#24262e"));
        p.Fill(Shape::RoundedRect(256, 120, 110, 44, 14), C("#ffffff"), 0.92f);
        p.Fill(Shape::RoundedRect(276, 180, 108, 44, 14), C("#7be08f"), 0.95f);
        p.Fill(Shape::RoundedRect(256, 240, 90, 44, 14), C("#ffffff"), 0.92f);
        for (int i = 0; i < 3; ++i)
            p.Fill(Shape::Circle(290 + static_cast<float>(i) * 14, 320, 5), C("#ffffff"), 0.8f);
    } else if (s == "photo") {
        const float a = 0.06f;
        const Shape frame = RotRect(320, 212, 310, 350, a);
        Shadow(p, frame);
        p.Fill(frame, C("#ffffff"));
        Image pic2(290, 250);
        {
            Painter q(pic2);
            // A fixed seed, so the hills in the photo do not depend on the picture's name.
            Rng r(7);
            q.FillAll(BackgroundArt::SkyPaint("evening", 0, 200));
            BackgroundArt::Sun(pic2, 200, 190, 30, C("#ffb36b"));
            q.Fill(BackgroundArt::Hills(r, 290, 200, 14, 250), C("#3a2440"));
            Figure(pic2, 120, 204, 70, C("#241628"), true);
            Figure(pic2, 150, 204, 78, C("#241628"), false);
        }
        // rotate the little picture into the frame by sampling it
        for (int y = 0; y < kItemHeight; ++y) {
            for (int x = 0; x < kItemWidth; ++x) {
                const Vec q = Rot({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f},
                                  {320, 212}, -a);
                // (175, 52) is the picture's corner in the unturned frame, which spans x 165 to
                // 475 and y 37 to 387; that leaves white margins of 10 at the sides, 15 above and
                // 85 below.
                const int sx = static_cast<int>(q.x - 175), sy = static_cast<int>(q.y - 52);
                if (sx >= 0 && sy >= 0 && sx < 290 && sy < 250)
                    img.Blend(x, y, pic2.At(sx, sy), 1.0f);
            }
        }
    } else {
        throw std::runtime_error("unknown item " + s);
    }
    return img;
}

}  // namespace demomedia

/*
 * Draws 1280x720 backgrounds in code, building each one up as layers of filled shapes, gradients
 * and glows, so whatever is painted later covers what came before. Draw seeds a random generator
 * from the picture's name and passes it to one scene method, which shares it with helpers such as
 * Stars, Cloud and Hills. Each random value moves the sequence on, so adding or reordering draws
 * changes everything random after it in that scene. The scenes differ in how they treat "evening":
 * some have colours for it, Street paints it as night, and Park and Room keep their day colours
 * under an evening sky. DrawTextPicture uses no random values.
 */
#include "BackgroundArt.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace demomedia {

namespace {
using Color = Painter::Color;
using Vec = Shape::Vec;
// Float copies of the integer canvas size, so that fractions such as H * 0.85f and vertices in
// braces need no casts.
constexpr float W = BackgroundArt::kWidth;
constexpr float H = BackgroundArt::kHeight;

Color C(const char* hex) {
    return Painter::Hex(hex);
}

// The light cone goes down first so that the pole and the lamp head stay crisp on top of it. It
// widens from 52 px at the head to 320 px at 40 px below groundY, and its alpha falls from 0.28 to
// 0.04 on the way down, so the light fades out instead of ending in a hard edge.
void StreetLamp(Image& img, float x, float groundY, float height) {
    Painter p(img);
    const float top = groundY - height;
    p.Fill(
        Shape::Polygon({{x - 160, groundY + 40},
                        {x + 160, groundY + 40},
                        {x + 26, top + 20},
                        {x - 26, top + 20}}),
        Painter::Linear(0, top, 0, groundY + 40,
                        {{0, C("#ffe3a0").WithAlpha(0.28f)}, {1, C("#ffe3a0").WithAlpha(0.04f)}}));
    p.Fill(Shape::Capsule({x, groundY}, {x, top + 10}, 5), C("#2b2d3a"));
    p.Fill(Shape::RoundedRect(x - 22, top, 44, 16, 6), C("#3a3d4c"));
    p.Glow(Shape::Ellipse(x, top + 20, 16, 8), C("#ffd98a"), 90, 0.55f);
    p.Fill(Shape::Ellipse(x, top + 19, 16, 7), C("#fff4d6"));
}
}  // namespace

// Only "evening" and "night" are tested. Any other string, an empty or misspelt one included, gets
// the day colours without an error.
Painter::Stops BackgroundArt::SkyStops(const std::string& time) {
    if (time == "evening") {
        return {{0, C("#2b2d69")}, {0.38f, C("#7d4b8e")}, {0.72f, C("#e07a88")}, {1, C("#ffc27d")}};
    }
    if (time == "night") {
        return {{0, C("#060a22")}, {0.6f, C("#121d4c")}, {1, C("#2c3b7a")}};
    }
    return {{0, C("#4a8ade")}, {0.55f, C("#88bdf0")}, {1, C("#d9edfb")}};
}

Painter::Paint BackgroundArt::SkyPaint(const std::string& time, float top, float horizon) {
    return Painter::Linear(0, top, 0, horizon, SkyStops(time));
}

// Each star takes its random values in the same order whatever twinkle is; even the phase is drawn
// when it is not used. An rng with the same seed therefore puts the stars in the same places for
// each value of twinkle, and only their brightness changes. maxY must not be zero, as it is a
// divisor below.
void BackgroundArt::Stars(Image& image, Rng& rng, int count, float maxY, float twinkle) {
    Painter p(image);
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(rng.Range(0, image.Width()));
        const float y = static_cast<float>(rng.Range(0, maxY));
        const float r = static_cast<float>(rng.Range(0.6, 1.9));
        const float phase = static_cast<float>(rng.Range(0, 6.2831853));
        // Stars fade towards the horizon: the factor is 1 at the top, 0.7 halfway down and 0.4 at
        // maxY.
        const float depth = 1.0f - y / maxY * 0.6f;
        float a = static_cast<float>(rng.Range(0.35, 1.0)) * depth;
        // The factor swings between 0.2 and 1.0 and repeats each time twinkle grows by 1, with the
        // phase keeping the stars out of step. At 0 or below the step is skipped and the star
        // keeps its full brightness.
        if (twinkle > 0) a *= 0.6f + 0.4f * std::sin(twinkle * 6.2831853f + phase);
        const Color c = rng.Chance(0.2) ? C("#ffe9c4") : C("#e8efff");
        // Only the larger stars get a halo, roughly three in ten with radii spread from 0.6 to
        // 1.9. It is painted before the disc so that the disc stays sharp.
        if (r > 1.5f) p.Glow(Shape::Circle(x, y, r), c, r * 4, a * 0.35f);
        p.Fill(Shape::Circle(x, y, r), c, a);
    }
}

// The crescent is the disc minus a slightly smaller circle moved right and up, which leaves the
// lit edge at the lower left. For r = 46 the cutting circle has radius 41.4 and sits 20.7 px to
// the right and 9.2 px higher. The glow follows the whole disc, not the crescent.
void BackgroundArt::Moon(Image& image, float x, float y, float r) {
    Painter p(image);
    p.Glow(Shape::Circle(x, y, r), C("#b9c8ff"), r * 3.0f, 0.35f);
    const Shape crescent =
        Shape::Circle(x, y, r).Subtract(Shape::Circle(x + r * 0.45f, y - r * 0.2f, r * 0.9f));
    p.Fill(crescent, C("#fff6d8"));
}

// Three layers from wide to narrow: a broad faint glow, a tight stronger one, then the solid disc.
// The order keeps the disc from being tinted by its own glow.
void BackgroundArt::Sun(Image& image, float x, float y, float r, Color colour) {
    Painter p(image);
    p.Glow(Shape::Circle(x, y, r), colour, r * 4.5f, 0.35f);
    p.Glow(Shape::Circle(x, y, r), Painter::Shade(colour, 0.5f), r * 1.2f, 0.6f);
    p.Fill(Shape::Circle(x, y, r), Painter::Shade(colour, 0.6f));
}

// The flat base and the puffs are joined into one shape and filled once. Filling them one by one
// with an opacity below 1 would show darker or denser patches where they overlap.
void BackgroundArt::Cloud(Image& image, Rng& rng, float x, float y, float size, float opacity) {
    Shape cloud = Shape::RoundedRect(x - size * 1.3f, y - size * 0.25f, size * 2.6f, size * 0.55f,
                                     size * 0.27f);
    const int puffs = rng.Int(3, 5);
    for (int i = 0; i < puffs; ++i) {
        // The middle of the puff's slot, from 0 to 1. With three puffs t is 1/6, 1/2 and 5/6, so
        // they sit evenly about x, and the radius factor below makes the outer two about 0.73
        // times the size of the middle one.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(puffs);
        const float px = x - size * 1.0f + t * size * 2.0f;
        const float r =
            size * static_cast<float>(rng.Range(0.35, 0.62)) * (1.0f - std::abs(t - 0.5f) * 0.8f);
        cloud = cloud.Union(Shape::Circle(px, y - r * 0.35f, r));
    }
    Painter p(image);
    p.Fill(cloud,
           Painter::Linear(0, y - size * 0.8f, 0, y + size * 0.3f,
                           {{0, C("#ffffff")}, {0.7f, C("#f1f5fb")}, {1, C("#d4deee")}}),
           opacity);
}

// Uses four random values, two phases and two wave counts, before it builds the outline. The
// weights 0.65 and 0.35 add up to 1, so the ridge stays within baseY plus or minus amplitude: with
// baseY 576 and amplitude 26 it lies between 550 and 602.
Shape BackgroundArt::Hills(Rng& rng, float width, float baseY, float amplitude, float bottom) {
    const float p1 = static_cast<float>(rng.Range(0, 6.28)),
                p2 = static_cast<float>(rng.Range(0, 6.28));
    const float f1 = static_cast<float>(rng.Range(1.2, 2.2)),
                f2 = static_cast<float>(rng.Range(3.0, 5.0));
    std::vector<Vec> pts;
    // Starts and ends 8 px outside the picture so that the side edges of the polygon are not seen.
    // For a width of 1280 the steps of 16 land exactly on 1288, right above the closing corner.
    for (float x = -8; x <= width + 8; x += 16) {
        const float u = x / width * 6.2831853f;
        pts.push_back({x, baseY - amplitude * (0.65f * std::sin(u * f1 + p1) +
                                               0.35f * std::sin(u * f2 + p2))});
    }
    pts.push_back({width + 8, bottom});
    pts.push_back({-8, bottom});
    return Shape::Polygon(std::move(pts));
}

// Joins a band, which starts at y and is 2 * size tall, with circles whose tops rise 1.3 radii
// above y. The smallest radius is 0.55 * size and the step 0.8 * size, so neighbours always
// overlap and leave no gaps. size must be above zero, or the loop would never move on.
void BackgroundArt::Treeline(Image& image, Rng& rng, float y, float size, Color colour) {
    Painter p(image);
    Shape line = Shape::Rect(-10, y, static_cast<float>(image.Width()) + 20, size * 2);
    for (float x = -20; x < image.Width() + 20; x += size * 0.8f) {
        const float r = size * static_cast<float>(rng.Range(0.55, 1.0));
        line = line.Union(Shape::Circle(x, y - r * 0.3f, r));
    }
    p.Fill(line, colour);
}

// The crown is painted after the trunk and hides its upper end: the trunk reaches 0.9 * size above
// the ground, while the main leaf circle comes down to 0.6 * size. The whole tree is about 1.75 *
// size tall, so size 260 gives some 455 px.
void BackgroundArt::Tree(Image& image, float x, float groundY, float size, Color leaves,
                         Color trunk) {
    Painter p(image);
    p.Fill(Shape::Polygon({{x - size * 0.09f, groundY},
                           {x + size * 0.09f, groundY},
                           {x + size * 0.05f, groundY - size * 0.9f},
                           {x - size * 0.05f, groundY - size * 0.9f}}),
           trunk);
    const Shape crown =
        Shape::Circle(x, groundY - size * 1.05f, size * 0.45f)
            .Union(Shape::Circle(x - size * 0.35f, groundY - size * 0.82f, size * 0.34f))
            .Union(Shape::Circle(x + size * 0.36f, groundY - size * 0.85f, size * 0.36f))
            .Union(Shape::Circle(x + size * 0.05f, groundY - size * 1.42f, size * 0.33f));
    p.Fill(crown,
           Painter::Linear(
               x - size * 0.4f, groundY - size * 1.6f, x + size * 0.3f, groundY - size * 0.5f,
               {{0, Painter::Shade(leaves, 0.25f)}, {1, Painter::Shade(leaves, -0.25f)}}));
}

// Picks the scene by its exact name. An unknown scene throws, whereas an unknown time is accepted
// and handled by each scene's own comparisons. Only the classroom needs the font.
Image BackgroundArt::Draw(const MediaSpec::Picture& pic, const std::string& font) {
    Image img(kWidth, kHeight, Color::Black());
    // Seeding from the name alone gives a picture the same layout each time it is drawn, while two
    // pictures with the same scene and time but different names come out different.
    Rng rng(Rng::Hash(pic.name.c_str()));
    const std::string& s = pic.scene;
    if (s == "plain") {
        img.Clear(Painter::Hex(pic.colour.empty() ? "#000000" : pic.colour));
        return img;  // plain fills stay unlabelled: they stand in for fades to a colour
    }
    if (s == "sky") {
        Sky(img, pic.time, rng);
    } else if (s == "classroom") {
        Classroom(img, pic.time, rng, font);
    } else if (s == "street") {
        Street(img, pic.time, rng);
    } else if (s == "park") {
        Park(img, pic.time, rng);
    } else if (s == "room") {
        Room(img, pic.time, rng);
    } else if (s == "seaside") {
        Seaside(img, pic.time, rng);
    } else {
        throw std::runtime_error("unknown background scene " + s);
    }
    return img;
}

void BackgroundArt::Sky(Image& img, const std::string& time, Rng& rng) {
    Painter p(img);
    // The gradient ends at 612, below the far ridge, which lies between 550 and 602, so the hills
    // cover the line where it stops.
    p.FillAll(SkyPaint(time, 0, H * 0.85f));
    if (time == "night") {
        Stars(img, rng, 260, H * 0.75f);
        Moon(img, 980, 150, 46);
    } else {
        Sun(img, 1010, 150, 52, time == "evening" ? C("#ffb36b") : C("#fff3c8"));
        const float cy[] = {120, 210, 300, 180, 90};
        const float cx[] = {220, 520, 820, 1150, 700};
        for (int i = 0; i < 5; ++i)
            Cloud(img, rng, cx[i], cy[i], static_cast<float>(rng.Range(60, 110)), 0.95f);
    }
    // Far hills first, then the nearer ones lower down. Both shapes reach the bottom of the
    // picture, so no sky can show between the two ridges.
    p.Fill(Hills(rng, W, H * 0.80f, 26, H), time == "night" ? C("#1c2a4e") : C("#8fb3d6"));
    p.Fill(Hills(rng, W, H * 0.88f, 20, H), time == "night" ? C("#142038") : C("#6f9c8a"));
    // birds
    if (time != "night") {
        for (int i = 0; i < 4; ++i) {
            const float bx =
                380 + static_cast<float>(i) * 46 + static_cast<float>(rng.Range(-10, 10));
            const float by = 260 + static_cast<float>(rng.Range(-30, 30));
            // Both wings are joined before the fill, so the point where they meet is not painted
            // twice at 0.8 opacity.
            p.Fill(Shape::Curve({bx - 12, by}, {bx - 6, by - 8}, {bx, by}, 2.2f)
                       .Union(Shape::Curve({bx, by}, {bx + 6, by - 8}, {bx + 12, by}, 2.2f)),
                   C("#3a4660"), 0.8f);
        }
    }
}

// Paints from the back wall forward: windows, board, clock and lamps, then the floor, then the
// desks, and the evening light over all of it. Only "evening" changes the lighting; other times
// take the other branch, though the sky in the panes still follows the given time.
void BackgroundArt::Classroom(Image& img, const std::string& time, Rng& rng,
                              const std::string& font) {
    Painter p(img);
    const bool evening = time == "evening";
    const float floorY = 500;
    p.Fill(Shape::Box(0, 0, W, floorY),
           Painter::Linear(0, 0, 0, floorY, {{0, C("#e9dfca")}, {1, C("#dcccae")}}));
    p.Fill(Shape::Box(0, 0, W, 36), C("#cfc2a6"));
    // windows on the left part of the wall, showing the sky
    for (int i = 0; i < 2; ++i) {
        const float x = 50 + static_cast<float>(i) * 270;
        const Shape pane = Shape::Rect(x, 90, 240, 300);
        p.Fill(pane, SkyPaint(time, 90, 390));
        if (!evening) {
            // The cloud gets a generator of its own, seeded with a single value. However many
            // values Cloud uses, the main sequence moves on by one per window.
            Rng clouds(rng.Next());
            // A separate image the size of the pane keeps the cloud from spilling over the wall.
            // Its coordinates are relative to the pane's corner.
            Image sky(240, 300);
            Cloud(sky, clouds, 120, 120, 60, 0.9f);
            img.Draw(sky, static_cast<int>(x), 90);
        } else {
            Painter(img).Glow(Shape::Circle(x + 200, 360, 30), C("#ffb070"), 120, 0.5f);
        }
        // The frame is painted after the sky and the glow, as a ring 8 px wide around the pane, so
        // it covers light that spreads over the edge.
        p.Fill(Shape::Rect(x - 8, 82, 256, 316).Subtract(pane), C("#b7b9bd"));
        p.Fill(Shape::Rect(x + 116, 90, 8, 300), C("#b7b9bd"));
        p.Fill(Shape::Rect(x - 14, 392, 268, 12), C("#c9c9cc"));
        // curtain gathered at the side
        p.Fill(Shape::RoundedRect(x - 26, 70, 30, 340, 12),
               Painter::Linear(x - 26, 0, x + 4, 0,
                               {{0, C("#d8c9a3")}, {0.5f, C("#efe3c2")}, {1, C("#cdbb92")}}));
    }
    // blackboard with chalk writing
    p.Fill(Shape::RoundedRect(632, 132, 600, 290, 6), C("#7a5a3c"));
    // Lies 14 px inside the wooden board on all sides, which leaves that much of it showing as a
    // frame.
    p.Fill(Shape::Rect(646, 146, 572, 262),
           Painter::Linear(0, 146, 0, 408, {{0, C("#2f5e4c")}, {1, C("#284f40")}}));
    p.Fill(Shape::Rect(640, 420, 584, 12), C("#8b6a4a"));
    {
        // The chalk text is white with an alpha below 1, so some of the board's green shows
        // through the strokes. The font has to contain Japanese characters for it to be readable.
        TextPainter chalk(font, 34);
        chalk.Draw(img, "本日の予定", 690, 210, Color(1, 1, 1, 0.82f), 4);
        TextPainter small(font, 24);
        small.Draw(img, "一、朝の会", 700, 262, Color(1, 1, 1, 0.7f));
        small.Draw(img, "二、文化祭の準備", 700, 300, Color(1, 1, 1, 0.7f));
        small.Draw(img, "日直　ハル", 1040, 390, Color(1, 1, 1, 0.6f));
    }
    p.Fill(Shape::RoundedRect(1010, 424, 60, 8, 3), C("#f4f0e6"));
    // clock
    p.FillOutlined(Shape::Circle(932, 84, 32), C("#fbfaf5"), C("#6c6c70"), 4);
    // This hand points straight up and the shorter one to the right and a little down, so the
    // clock shows about four.
    p.Fill(Shape::Capsule({932, 84}, {932, 62}, 2.2f), C("#333333"));
    p.Fill(Shape::Capsule({932, 84}, {948, 92}, 2.6f), C("#333333"));
    // ceiling lights
    for (float x : {260.0f, 640.0f, 1020.0f}) {
        p.Fill(Shape::RoundedRect(x - 90, 10, 180, 14, 6), C("#f8f8f4"));
        if (!evening) p.Glow(Shape::RoundedRect(x - 90, 10, 180, 14, 6), C("#ffffff"), 40, 0.4f);
    }
    // floor with boards running to the vanishing point
    p.Fill(Shape::Box(0, floorY, W, H),
           Painter::Linear(0, floorY, 0, H, {{0, C("#b48558")}, {1, C("#8c6440")}}));
    p.Fill(Shape::Box(0, floorY - 10, W, floorY), C("#8f7a62"));
    // The lines are 44 px apart at the wall and 130 px apart at the bottom edge. Extended upwards
    // they all meet near (640, 387), which gives the floor its depth. Changing one spacing without
    // the other moves that point.
    for (int i = -12; i <= 12; ++i) {
        const float bx = 640 + static_cast<float>(i) * 130;
        const float tx = 640 + static_cast<float>(i) * 44;
        p.Fill(Shape::Polyline({{tx, floorY}, {bx, H}}, 1.6f), C("#7a5535"), 0.45f);
    }
    // two rows of desks
    auto desk = [&](float cx, float top, float s) {
        // All measures scale with s around the centre cx and the upper edge top. The legs come
        // first so that the desk top covers their upper ends, and the chair back rises 52 * s
        // above it. At s = 0.9 a desk is 126 px wide.
        p.Fill(Shape::Rect(cx - 58 * s, top + 10 * s, 6 * s, 70 * s), C("#5b5f66"));
        p.Fill(Shape::Rect(cx + 52 * s, top + 10 * s, 6 * s, 70 * s), C("#5b5f66"));
        p.Fill(Shape::Polygon({{cx - 70 * s, top + 14 * s},
                               {cx + 70 * s, top + 14 * s},
                               {cx + 62 * s, top},
                               {cx - 62 * s, top}}),
               C("#d8b784"));
        p.Fill(Shape::Rect(cx - 70 * s, top + 14 * s, 140 * s, 6 * s), C("#a9865a"));
        p.Fill(Shape::RoundedRect(cx - 40 * s, top - 52 * s, 80 * s, 44 * s, 6 * s), C("#9a7652"));
    };
    // The smaller back row must be painted before the front row, whose chair backs reach up to 585
    // and overlap it. The legs of the front row run past the bottom edge and are cut off there.
    for (int i = 0; i < 5; ++i)
        desk(180 + static_cast<float>(i) * 230, 560, 0.9f);
    for (int i = 0; i < 4; ++i)
        desk(300 + static_cast<float>(i) * 240, 650, 1.25f);
    if (evening) {
        // Painted after everything else so that the walls, the board and the desks all take on the
        // same warm tint.
        p.FillAll(Painter::Linear(
            0, 0, W, H, {{0, C("#ff9a4a").WithAlpha(0.28f)}, {1, C("#7a3a6a").WithAlpha(0.22f)}}));
        for (int i = 0; i < 2; ++i) {
            const float x = 50 + static_cast<float>(i) * 270;
            // One patch of sunlight per window: it starts at the pane's lower edge and slants to
            // the right as it widens towards the bottom of the picture.
            p.Fill(Shape::Polygon({{x, 390}, {x + 240, 390}, {x + 700, H}, {x + 300, H}}),
                   C("#ffd29a"), 0.16f);
        }
    }
}

void BackgroundArt::Street(Image& img, const std::string& time, Rng& rng) {
    Painter p(img);
    // Anything but "day" counts as night here, so an evening street has stars, lit windows and
    // lamps. That is why the sky gets "night" or "day" and not the time itself.
    const bool night = time != "day";
    p.FillAll(SkyPaint(night ? "night" : "day", 0, 480));
    if (night) {
        Stars(img, rng, 160, 300);
        Moon(img, 1060, 110, 34);
    }
    // far buildings
    for (float x = -20; x < W; x += static_cast<float>(rng.Range(60, 110))) {
        // Width and step are drawn separately, so these buildings may overlap or leave gaps where
        // the sky shows. Their bases end at 530, behind the nearer row.
        const float h = static_cast<float>(rng.Range(140, 300));
        p.Fill(Shape::Rect(x, 520 - h, static_cast<float>(rng.Range(60, 100)), h + 10),
               night ? C("#1d2550") : C("#94a9c8"));
    }
    // near buildings with lit windows
    float x = -30;
    // Buildings are laid side by side until the right edge is passed. Each wall is 8 px narrower
    // than its step, which leaves a slit to the next one, and ends at 545 so that the sidewalk,
    // painted later from 540, covers its foot.
    while (x < W) {
        const float bw = static_cast<float>(rng.Range(150, 240));
        const float bh = static_cast<float>(rng.Range(220, 380));
        const float top = 545 - bh;
        p.Fill(Shape::Rect(x, top, bw - 8, bh), night ? C("#141a38") : C("#5b6a86"));
        p.Fill(Shape::Rect(x - 4, top - 8, bw, 10), night ? C("#1c2347") : C("#6a7a96"));
        for (float wy = top + 22; wy < 505; wy += 34) {
            // The limits keep windows off the right edge of the wall and off the ground. With x =
            // 0 and bw = 200, columns start at 14, 44, 74, 104 and 134; the last ends at 152, well
            // inside the wall's edge at 192.
            for (float wx = x + 14; wx < x + bw - 36; wx += 30) {
                // By day the test stops at night, and no random values are used for the windows.
                // Day and night pictures with the same name thus do not share a skyline.
                if (night && rng.Chance(0.55)) {
                    const float a = static_cast<float>(rng.Range(0.5, 1.0));
                    p.Fill(Shape::Rect(wx, wy, 18, 20),
                           rng.Chance(0.8) ? C("#ffd27a") : C("#bfe2ff"), a);
                } else {
                    p.Fill(Shape::Rect(wx, wy, 18, 20), night ? C("#232b55") : C("#8aa3c4"));
                }
            }
        }
        x += bw;
    }
    // sidewalk and road
    p.Fill(Shape::Box(0, 540, W, 566), night ? C("#3a3b48") : C("#a7a7ad"));
    p.Fill(Shape::Box(0, 566, W, H), Painter::Linear(0, 566, 0, H,
                                                     {{0, night ? C("#20202c") : C("#5a5a64")},
                                                      {1, night ? C("#15151d") : C("#45454d")}}));
    for (int i = 0; i < 7; ++i) {
        const float cx = 100 + static_cast<float>(i) * 190;
        p.Fill(Shape::RoundedRect(cx, 640, 110, 8, 3), night ? C("#6b6b70") : C("#d8d8d0"), 0.8f);
    }
    // vending machine glowing by the wall
    p.Fill(Shape::RoundedRect(460, 440, 70, 104, 6), C("#e7eef6"));
    p.Fill(Shape::Rect(468, 452, 54, 46), C("#9fd4ff"));
    if (night) p.Glow(Shape::RoundedRect(460, 440, 70, 104, 6), C("#9fd4ff"), 70, 0.4f);
    // At night each lamp gets its light cone and a tall thin reflection on the road. By day there
    // is only the pole, from 560 to 340, the same span that StreetLamp gives it with a height of
    // 230.
    for (float lx : {200.0f, 760.0f, 1160.0f}) {
        if (night) {
            StreetLamp(img, lx, 560, 230);
            p.Glow(Shape::Ellipse(lx, 655, 6, 40), C("#ffd98a"), 24, 0.22f);
        } else {
            Painter(img).Fill(Shape::Capsule({lx, 560}, {lx, 340}, 5), C("#4b4d5a"));
        }
    }
}

// Only "night" switches to dark colours. Evening keeps the day greens, the sun-lit path and the
// clouds, and differs from day just in its sky.
void BackgroundArt::Park(Image& img, const std::string& time, Rng& rng) {
    Painter p(img);
    const bool night = time == "night";
    p.FillAll(SkyPaint(time, 0, 440));
    if (night) {
        Stars(img, rng, 180, 360);
        Moon(img, 300, 110, 38);
    } else {
        for (int i = 0; i < 4; ++i) {
            Cloud(img, rng, 160 + static_cast<float>(i) * 330,
                  static_cast<float>(rng.Range(80, 200)), static_cast<float>(rng.Range(50, 90)),
                  0.95f);
        }
    }
    // The band of trees runs on below 440; the grass painted next cuts it off there with a
    // straight edge.
    Treeline(img, rng, 420, 48, night ? C("#10241f") : C("#4f8d55"));
    p.Fill(Shape::Box(0, 440, W, H), Painter::Linear(0, 440, 0, H,
                                                     {{0, night ? C("#17302a") : C("#93c96e")},
                                                      {1, night ? C("#0d1f18") : C("#5b9c46")}}));
    // path
    p.Fill(Shape::Polygon({{600, 440}, {680, 440}, {760, 520}, {1000, H}, {360, H}, {560, 540}}),
           night ? C("#323544") : C("#e3d1a3"));
    // flowers
    const Color petals[] = {C("#ff9fb2"), C("#fff1a0"), C("#ffffff"), C("#c9a7ff")};
    for (int i = 0; i < 140; ++i) {
        const float fx = static_cast<float>(rng.Range(0, W));
        const float fy = static_cast<float>(rng.Range(470, H));
        // Keeps flowers off the wide lower part of the path, using a simple box instead of its
        // true outline. A skipped flower has used up its position but picks no petal colour, and
        // fewer than 140 may appear.
        if (fx > 380 && fx < 980 && fy > 520) continue;
        // Flowers grow towards the viewer: the radius is about 2.3 at y = 470 and 4.5 at the
        // bottom edge.
        const float r = 2.0f + (fy - 440) / 110.0f;
        p.Fill(Shape::Circle(fx, fy, r), petals[rng.Int(0, 3)], night ? 0.35f : 0.9f);
    }
    const Color leaves = night ? C("#1b3b2e") : C("#5fa04f");
    const Color trunk = night ? C("#2a2020") : C("#7a5538");
    // Two large trees frame the picture, and a small one with its foot higher up looks farther
    // away. They are painted before the bench, which stands in front of the small one.
    Tree(img, 120, 600, 260, leaves, trunk);
    Tree(img, 1130, 620, 300, leaves, trunk);
    Tree(img, 930, 470, 120, leaves, trunk);
    // bench
    const Color wood = night ? C("#4a3a36") : C("#a8744a");
    for (int i = 0; i < 3; ++i)
        p.Fill(Shape::RoundedRect(820, 520 + static_cast<float>(i) * 14, 170, 9, 3), wood);
    p.Fill(Shape::RoundedRect(812, 566, 186, 12, 3), wood);
    p.Fill(Shape::Rect(828, 578, 8, 40), C("#3b3b42"));
    p.Fill(Shape::Rect(974, 578, 8, 40), C("#3b3b42"));
    if (night) {
        StreetLamp(img, 720, 560, 200);
        // Fireflies come last so that their glow lies over the trees, the grass and the bench.
        for (int i = 0; i < 24; ++i) {
            const float fx = static_cast<float>(rng.Range(0, W)),
                        fy = static_cast<float>(rng.Range(430, 700));
            p.Glow(Shape::Circle(fx, fy, 1.5f), C("#e8ff9a"), 10, 0.6f);
        }
    }
}

// As in the park, evening uses the day colours and only the sky in the window changes. The
// generator is used by night alone, for the stars.
void BackgroundArt::Room(Image& img, const std::string& time, Rng& rng) {
    Painter p(img);
    const bool night = time == "night";
    p.Fill(Shape::Box(0, 0, W, 540), Painter::Linear(0, 0, 0, 540,
                                                     {{0, night ? C("#353a62") : C("#f1e8dc")},
                                                      {1, night ? C("#2a2e50") : C("#e5d8c6")}}));
    p.Fill(Shape::Box(0, 540, W, H), night ? C("#3d3236") : C("#b08a68"));
    // window with the sky
    const Shape pane = Shape::Rect(180, 110, 380, 310);
    p.Fill(pane, SkyPaint(time, 110, 420));
    if (night) {
        // Starts out transparent so that the sky already painted in the pane stays visible between
        // the stars. Being as large as the pane, it also cuts off the moon's glow at the frame.
        // The moon at (280, 80) lands at (460, 190) in the room.
        Image sky(380, 310, Color::Clear());
        Rng srng(rng.Next());
        Stars(sky, srng, 60, 300);
        Moon(sky, 280, 80, 30);
        img.Draw(sky, 180, 110);
    }
    p.Fill(Shape::Rect(170, 100, 400, 330).Subtract(pane), C("#e9e6e0"));
    p.Fill(Shape::Rect(366, 110, 8, 310), C("#e9e6e0"));
    for (int side = 0; side < 2; ++side) {
        // The curtains overlap the outer edges of the window frame, which spans 170 to 570, and so
        // must be painted after it.
        const float cx = side == 0 ? 130.0f : 560.0f;
        p.Fill(Shape::RoundedRect(cx, 80, 70, 400, 16), Painter::Linear(cx, 0, cx + 70, 0,
                                                                        {{0, C("#7fa6d8")},
                                                                         {0.3f, C("#a8c6ee")},
                                                                         {0.6f, C("#7fa6d8")},
                                                                         {1, C("#9dbde8")}}));
    }
    p.Fill(Shape::Rect(110, 72, 540, 10), C("#8a7a6a"));
    // bed
    p.Fill(Shape::RoundedRect(720, 420, 520, 40, 10), C("#7a5a46"));
    p.Fill(Shape::RoundedRect(730, 450, 500, 150, 20), C("#f5f0ea"));
    p.Fill(Shape::RoundedRect(900, 440, 340, 170, 30),
           Painter::Linear(900, 440, 1240, 610, {{0, C("#f3a6b8")}, {1, C("#d77c97")}}));
    p.Fill(Shape::RoundedRect(748, 420, 140, 56, 24), C("#ffffff"));
    // The bed's side is painted after the blanket, which hangs down to 610, and hides its last 10
    // px.
    p.Fill(Shape::Rect(720, 600, 520, 40), C("#6a4a38"));
    // desk and lamp
    p.Fill(Shape::Rect(60, 500, 300, 20), C("#8a6446"));
    p.Fill(Shape::Rect(80, 520, 14, 160), C("#6d4c34"));
    p.Fill(Shape::Rect(326, 520, 14, 160), C("#6d4c34"));
    p.Fill(Shape::Capsule({290, 500}, {270, 420}, 4), C("#555a66"));
    p.Fill(Shape::Polygon({{236, 430}, {300, 430}, {286, 396}, {250, 396}}), C("#f3e3b8"));
    if (night) {
        p.Glow(Shape::Ellipse(268, 440, 50, 14), C("#ffd58a"), 200, 0.45f);
        // Moonlight falling from the pane's lower edge, 110 + 310 = 420, across the floor. The
        // blue tint after it covers the whole room, the lamp's glow included, so it has to stay
        // last.
        p.Fill(Shape::Polygon({{200, 110 + 310}, {560, 110 + 310}, {820, H}, {330, H}}),
               C("#c8d8ff"), 0.10f);
        p.FillAll(Painter::Solid(C("#101840").WithAlpha(0.22f)));
    }
}

void BackgroundArt::Seaside(Image& img, const std::string& time, Rng& rng) {
    Painter p(img);
    const float horizon = 430;
    p.Fill(Shape::Box(0, 0, W, horizon), SkyPaint(time, 0, horizon));
    const Color sun = time == "evening" ? C("#ffb06a") : C("#fff3c8");
    if (time == "night") {
        Stars(img, rng, 200, horizon - 20);
        Moon(img, 640, 160, 40);
    } else {
        // The centre is 30 px above the horizon and the radius 64, so the lower 34 px are hidden
        // when the sea is painted over them. The sun must come before the sea.
        Sun(img, 640, horizon - 30, 64, sun);
    }
    for (int i = 0; i < 6; ++i) {
        const float cy = static_cast<float>(rng.Range(70, 300));
        p.Fill(Shape::Ellipse(static_cast<float>(rng.Range(0, W)), cy,
                              static_cast<float>(rng.Range(120, 260)), 7),
               time == "evening" ? C("#ffb0a0") : C("#ffffff"), 0.45f);
    }
    p.Fill(
        Shape::Box(0, horizon, W, 610),
        Painter::Linear(0, horizon, 0, 610,
                        {{0, time == "evening" ? C("#c87a86") : C("#5c8fcf")}, {1, C("#2e3a76")}}));
    // Streaks of reflected light below the sun, from y = 436 down to 589. They shrink from about
    // 70 to 27 in size and fade from 0.8 to 0.12 opacity. They are painted at night too, under the
    // moon, which is also at x = 640.
    for (int i = 0; i < 18; ++i) {
        const float y = horizon + 6 + static_cast<float>(i) * 9;
        const float w = 70 - static_cast<float>(i) * 2.5f + static_cast<float>(rng.Range(-8, 8));
        p.Fill(Shape::Ellipse(640 + static_cast<float>(rng.Range(-14, 14)), y, w, 2.2f),
               Painter::Shade(sun, 0.4f), 0.8f - static_cast<float>(i) * 0.04f);
    }
    // The sand begins 10 px above the end of the sea, so no gap can open between them, and the
    // foam line, waving between 599 and 609, softens the edge.
    p.Fill(Shape::Box(0, 600, W, H),
           Painter::Linear(0, 600, 0, H, {{0, C("#e7bf8c")}, {1, C("#c99766")}}));
    std::vector<Vec> foam;
    for (float x = -10; x <= W + 10; x += 20)
        foam.push_back({x, 604 + 5 * std::sin(x * 0.021f)});
    p.Fill(Shape::Polyline(foam, 5), C("#ffffff"), 0.8f);
}

// The first line goes above the upper gold rule and the second, larger, between the two rules.
// Missing lines are skipped, and lines after the second are ignored.
Image BackgroundArt::DrawTextPicture(const MediaSpec::Picture& pic, const std::string& font) {
    Image img(kWidth, kHeight);
    Painter p(img);
    p.FillAll(Painter::Linear(0, 0, 0, H, {{0, C("#10162e")}, {1, C("#272c52")}}));
    p.Glow(Shape::RoundedRect(340, 300, 600, 160, 80), C("#3a4488"), 260, 0.5f);
    const Color gold = C("#e8d39a");
    p.Fill(Shape::Rect(340, 300, 600, 2), gold, 0.7f);
    p.Fill(Shape::Rect(340, 460, 600, 2), gold, 0.7f);
    // A small diamond centred on the upper rule at (640, 300), painted after it so that the rule
    // does not cross it.
    p.Fill(Shape::Polygon({{640, 292}, {648, 300}, {640, 308}, {632, 300}}), gold);
    if (!pic.lines.empty())
        TextPainter(font, 40).DrawCentred(img, pic.lines[0], 640, 282, gold, 14);
    if (pic.lines.size() > 1)
        TextPainter(font, 72).DrawCentred(img, pic.lines[1], 640, 408, Color(1, 1, 1, 1), 6);
    return img;
}

}  // namespace demomedia

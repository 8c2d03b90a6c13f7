/*
 * Paints a movie frame by frame and streams the raw pictures to ffmpeg. Each scene function draws
 * its fixed parts once, keeps them behind shared pointers and returns a Scene, a closure that
 * paints the picture for a time t in seconds. Make picks the scene by name, writes the sound track
 * to a temporary file when there is music, then calls the closure for each frame in order. One
 * Image is reused for all the frames, so a closure has to cover the whole picture before it draws
 * anything that moves.
 */
#include "MovieMaker.h"

#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BackgroundArt.h"
#include "Ffmpeg.h"
#include "Image.h"
#include "MusicComposer.h"
#include "Painter.h"
#include "Rng.h"
#include "StillArt.h"
#include "TextPainter.h"

namespace demomedia {

namespace {
using Color = Painter::Color;
using Vec = Shape::Vec;
constexpr double kTwoPi = 6.283185307179586;
using Scene = std::function<void(Image&, double)>;

Color C(const char* hex) {
    return Painter::Hex(hex);
}

// Eases from 0 at e0 to 1 at e1 and stays flat outside that range, so a fade needs no range checks
// of its own. Smooth(2, 4.5, 3) has t = 0.4 and gives 0.16 * 2.2 = 0.352. The two edges must
// differ, as their distance is the divisor.
double Smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Brings v into the range from 0 up to m, also for negative v, where fmod alone keeps the sign:
// Wrap(-10, 6) goes from -4 to 2.
double Wrap(double v, double m) {
    v = std::fmod(v, m);
    return v < 0 ? v + m : v;
}

// Motes of light that drift upwards, each rising a whole number of screen heights per period
// so the motion loops.
struct Motes {
    struct Mote {
        double x, y, r, sway, phase, alpha;
        // Both are whole numbers, so position and sway are back at their start when the phase
        // reaches 1. A fraction here would make the motes jump where the loop restarts.
        int laps, swayLaps;
    };
    std::vector<Mote> motes;
    Motes(int count, int w, int h, uint64_t seed) {
        Rng rng(seed);
        for (int i = 0; i < count; ++i) {
            // Braced initialisers are evaluated left to right, so the random draws have a fixed
            // order and a seed gives the same motes on every run. Reordering the fields changes
            // the picture.
            motes.push_back({rng.Range(0, w), rng.Range(0, h + 100), rng.Range(1.5, 5.5),
                             rng.Range(8, 30), rng.Range(0, kTwoPi), rng.Range(0.3, 0.9),
                             rng.Int(1, 2), rng.Int(1, 2)});
        }
    }
    void Draw(Image& img, double phase01, Color colour) const {
        Painter p(img);
        // The 100 extra pixels match the range the constructor draws y from. After the shift by 50
        // a mote travels from h + 50 up to -50, so it wraps outside the picture and not in view.
        // Images passed here need the height given to the constructor.
        const double span = img.Height() + 100;
        for (const Mote& m : motes) {
            const double y = Wrap(m.y - phase01 * m.laps * span, span) - 50;
            const double x = m.x + m.sway * std::sin(kTwoPi * phase01 * m.swayLaps + m.phase);
            const float a = static_cast<float>(
                m.alpha * (0.75 + 0.25 * std::sin(kTwoPi * phase01 * 2 + m.phase)));
            p.Glow(Shape::Circle(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(m.r)),
                   colour, static_cast<float>(m.r * 4), a * 0.5f);
            p.Fill(Shape::Circle(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(m.r * 0.6)),
                   C("#fffaf0"), a);
        }
    }
};

// A picture made once and blended into every frame, cut down to where it has pixels so that
// blending it costs only its own area.
struct Layer {
    Image image;
    int x = 0, y = 0;
    explicit Layer(const Image& full) {
        int x0, y0, x1, y1;
        // The bounds include their last row and column, hence the + 1 in the crop. A picture
        // without any visible pixel becomes a 1x1 layer at the origin, so an empty text still
        // gives a layer that can be drawn.
        if (!full.OpaqueBounds(x0, y0, x1, y1, 0.0f)) x0 = y0 = 0, x1 = y1 = 0;
        image = full.Crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        x = x0;
        y = y0;
    }
    void DrawOn(Image& target, float opacity = 1.0f) const { target.Draw(image, x, y, opacity); }
};

// A text with a soft glow, made once and blended into every frame.
std::shared_ptr<Layer> GlowText(const std::string& font, int size, const std::string& text, int w,
                                int h, float baseline, Color colour, Color glow, float spacing) {
    // The text is laid out on a canvas of the full frame size, so the offset that Layer finds is
    // already its place in the frame. The blur grows with the font size: 112 gives 11 + 2 = 13, 28
    // gives 4. The halo is drawn twice to strengthen it, and the sharp text goes on top last.
    Image layer(w, h);
    TextPainter tp(font, size);
    Image halo(w, h);
    tp.DrawCentred(halo, text, static_cast<float>(w) / 2, baseline, glow, spacing);
    halo.Blur(static_cast<int>(size / 10) + 2);
    layer.Draw(halo, 0, 0);
    layer.Draw(halo, 0, 0);
    tp.DrawCentred(layer, text, static_cast<float>(w) / 2, baseline, colour, spacing);
    return std::make_shared<Layer>(layer);
}

// Serves both title movies. Backdrop, motes and horizon glow follow the phase of the loop in
// either case; with intro set, the title, ribbon, subtitle, gleam and opening fade are added on
// the movie's own time. loopSeconds is therefore the length of the looping movie, even while the
// intro is painted.
Scene TitleScene(const MediaSpec& spec, const MediaSpec::Movie& m, double loopSeconds, bool intro) {
    const int w = m.width, h = m.height;
    auto back = std::make_shared<Image>(w, h);
    {
        Painter p(*back);
        p.FillAll(Painter::Linear(
            0, 0, 0, static_cast<float>(h),
            {{0, C("#0b1030")}, {0.45f, C("#2d2c6a")}, {0.78f, C("#b0638a")}, {1, C("#ffc48c")}}));
        Rng rng(42);
        BackgroundArt::Stars(*back, rng, 160, static_cast<float>(h) * 0.45f);
        p.Fill(BackgroundArt::Hills(rng, static_cast<float>(w), static_cast<float>(h) * 0.86f, 24,
                                    static_cast<float>(h)),
               C("#3b2a55"));
        p.Fill(BackgroundArt::Hills(rng, static_cast<float>(w), static_cast<float>(h) * 0.93f, 16,
                                    static_cast<float>(h)),
               C("#22183a"));
    }
    auto title = GlowText(spec.font, 112, spec.title, w, h, 350, C("#fffaf0"), C("#ffd9a8"), 8);
    auto subtitle =
        GlowText(spec.font, 28, spec.subtitle, w, h, 430, C("#f4e7ff"), C("#c8a8ff"), 10);
    auto motes = std::make_shared<Motes>(46, w, h, 7);
    std::shared_ptr<Layer> horizon;
    {
        Image glow(w, h);
        Painter(glow).Glow(Shape::Ellipse(static_cast<float>(w) / 2, static_cast<float>(h) * 0.9f,
                                          static_cast<float>(w) * 0.4f, 30),
                           C("#ffb98a"), 160, 1.0f);
        horizon = std::make_shared<Layer>(glow);
    }
    // The capture copies m and the shared pointers, so the scene stays usable after this function
    // returns, and copying the std::function does not copy the pictures. The other scenes rely on
    // the same thing.
    return [=](Image& img, double t) {
        // the intro ends where the loop begins, so the loop can take over seamlessly
        const double loopT = intro ? Wrap(t - m.seconds, loopSeconds) : t;
        // With an intro of 10 s and a loop of 6 s, t = 0 wraps from -10 to 2, a phase of 1/3, and
        // the phase reaches 0 exactly at t = 10, where the loop's first frame follows.
        const double phase = loopT / loopSeconds;
        img.CopyFrom(*back);
        Painter p(img);
        const float pulse = static_cast<float>(0.5 + 0.5 * std::sin(kTwoPi * phase));
        horizon->DrawOn(img, 0.25f + 0.15f * pulse);
        motes->Draw(img, phase, C("#ffd9a0"));
        // Title, ribbon and subtitle come in one after the other and are complete at 6 s; the
        // gleam below ends at 8 s. An intro has to last at least that long to finish on the look
        // of the loop, where all three are fixed at 1.
        const double titleAlpha = intro ? Smooth(2.0, 4.5, t) : 1.0;
        const double subAlpha = intro ? Smooth(4.5, 6.0, t) : 1.0;
        const double ribbon = intro ? Smooth(3.5, 5.5, t) : 1.0;
        if (ribbon > 0) {
            const float half = static_cast<float>(220 * ribbon);
            p.Fill(Shape::RoundedRect(static_cast<float>(w) / 2 - half, 380, half * 2, 3, 1.5f),
                   C("#ffe2b0"), static_cast<float>(0.85 * ribbon));
            p.Fill(Shape::Polygon({{static_cast<float>(w) / 2, 372},
                                   {static_cast<float>(w) / 2 + 9, 381},
                                   {static_cast<float>(w) / 2, 390},
                                   {static_cast<float>(w) / 2 - 9, 381}}),
                   C("#ffe2b0"), static_cast<float>(ribbon));
        }
        if (titleAlpha > 0) title->DrawOn(img, static_cast<float>(titleAlpha));
        if (subAlpha > 0) subtitle->DrawOn(img, static_cast<float>(subAlpha));
        if (intro && t > 6.0 && t < 8.0) {
            // a gleam that sweeps over the title once
            const float x = static_cast<float>((t - 6.0) / 2.0 * (w + 400) - 200);
            p.Glow(Shape::Ellipse(x, 320, 30, 90), C("#ffffff"), 60,
                   static_cast<float>(0.35 * std::sin(M_PI * (t - 6.0) / 2.0)));
        }
        if (intro && t < 1.5) {
            Painter(img).FillAll(
                Painter::Solid(Color(0, 0, 0, static_cast<float>(1 - Smooth(0, 1.5, t)))));
        }
    };
}

Scene MemoryScene(const MediaSpec& spec, const MediaSpec::Movie& m) {
    const int w = m.width, h = m.height;
    MediaSpec::Picture park;
    park.name = m.name;
    park.scene = "park";
    park.time = "day";
    auto source = std::make_shared<Image>(BackgroundArt::Draw(park, spec.font));
    // toned once: the sepia is a per-pixel linear mix, so it can be applied before sampling
    {
        float* d = source->Data();
        for (size_t i = 0; i < static_cast<size_t>(source->Width()) * source->Height() * 4;
             i += 4) {
            const float g = 0.3f * d[i] + 0.59f * d[i + 1] + 0.11f * d[i + 2];
            // Values may pass 1 here: pure white gives a red of 0.25 + 0.75 * 1.12 = 1.09. They
            // are kept as they are and limited only after sampling and vignette, so bright areas
            // darken smoothly towards the corners.
            d[i] = 0.25f * d[i] + 0.75f * (g * 1.07f + 0.05f);
            d[i + 1] = 0.25f * d[i + 1] + 0.75f * (g * 0.88f + 0.03f);
            d[i + 2] = 0.25f * d[i + 2] + 0.75f * (g * 0.68f);
        }
    }
    auto vignette = std::make_shared<std::vector<float>>(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distances are scaled so that the frame's edges lie at 1 on either axis. The squared
            // distance is used: shading starts at 0.4 and is complete at 1.5, so the corners, at
            // 2, keep 1 - 0.45 = 0.55 of their light.
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            (*vignette)[static_cast<size_t>(y) * w + x] =
                static_cast<float>(1 - 0.45 * Smooth(0.4, 1.5, dx * dx + dy * dy));
        }
    }
    auto caption =
        GlowText(spec.font, 52, "あの日の約束", w, h, 620, C("#fff8ea"), C("#8a6a40"), 6);
    auto petals = std::make_shared<Motes>(38, w, h, 99);
    return [=](Image& img, double t) {
        // a slow push-in: bilinear samples of the toned picture, zoomed about a drifting centre
        const double u = t / m.seconds;
        const double zoom = 1.0 + 0.12 * u;
        const int sw = source->Width(), sh = source->Height();
        // The centre moves 40 source pixels to the right while the zoom grows to 1.12. For a
        // source 1280 wide the window's right edge ends near 680 + 571 = 1251, still inside the
        // picture.
        const double cx = sw / 2.0 + 40 * u, cy = sh / 2.0;
        std::vector<int> xs(static_cast<size_t>(w));
        std::vector<float> fxs(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) {
            // Maps the centre of an output pixel to source coordinates; the halves account for
            // pixel centres, so without zoom and at equal sizes x maps to itself. The columns are
            // worked out once per frame because they are the same for every row.
            const double sx = cx + (x + 0.5 - w / 2.0) / zoom * sw / w - 0.5;
            // Stopping at sw - 2 guarantees the right-hand neighbour that the blend reads at k +
            // 4. With the fraction held to 0..1, positions beyond the border repeat the edge
            // pixel. The rows follow the same rule, so the source needs at least 2x2 pixels.
            const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, sw - 2);
            xs[static_cast<size_t>(x)] = x0;
            fxs[static_cast<size_t>(x)] = static_cast<float>(std::clamp(sx - x0, 0.0, 1.0));
        }
        const float* src = source->Data();
        float* d = img.Data();
        for (int y = 0; y < h; ++y) {
            const double sy = cy + (y + 0.5 - h / 2.0) / zoom * sh / h - 0.5;
            const int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, sh - 2);
            const float fy = static_cast<float>(std::clamp(sy - y0, 0.0, 1.0));
            const float* row0 = src + static_cast<size_t>(y0) * sw * 4;
            const float* row1 = row0 + static_cast<size_t>(sw) * 4;
            const float* vig = vignette->data() + static_cast<size_t>(y) * w;
            float* o = d + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x, o += 4) {
                const int k = xs[static_cast<size_t>(x)] * 4;
                const float fx = fxs[static_cast<size_t>(x)];
                for (int c = 0; c < 3; ++c) {
                    const float top = row0[k + c] + (row0[k + 4 + c] - row0[k + c]) * fx;
                    const float bottom = row1[k + c] + (row1[k + 4 + c] - row1[k + c]) * fx;
                    o[c] = std::min(1.0f, (top + (bottom - top) * fy) * vig[x]);
                }
                o[3] = 1;
            }
        }
        // petals drift down: the motes run backwards
        petals->Draw(img, 1.0 - u, C("#ffd6e0"));
        const double capAlpha = Smooth(0.8, 1.8, t) * (1 - Smooth(4.2, 5.2, t));
        if (capAlpha > 0) caption->DrawOn(img, static_cast<float>(capAlpha));
        // White covers the picture at the start, clears within 0.8 s and returns over the last 0.8
        // s. In a movie shorter than 0.8 s the two ramps can add up to more than 1, hence the
        // limit below.
        const double white = 1 - Smooth(0, 0.8, t) + Smooth(m.seconds - 0.8, m.seconds, t);
        if (white > 0)
            Painter(img).FillAll(
                Painter::Solid(Color(1, 1, 1, static_cast<float>(std::min(1.0, white)))));
    };
}

// Draws from far to near: the blurred street, the rain, the drops on the pane and then the window
// frame. The frame comes last because streaks are painted across the full width and it has to hide
// those outside the glass.
Scene RainWindowScene(const MediaSpec& spec, const MediaSpec::Movie& m) {
    const int w = m.width, h = m.height;
    MediaSpec::Picture street;
    street.name = m.name;
    street.scene = "street";
    street.time = "night";
    auto outside = std::make_shared<Image>(BackgroundArt::Draw(street, spec.font));
    outside->Blur(6);
    Painter(*outside).FillAll(Painter::Solid(C("#1a2040").WithAlpha(0.35f)));
    auto frame = std::make_shared<Image>(w, h);
    {
        Painter p(*frame);
        // The window is laid out in fixed pixels for a 1280x720 picture. The glass spans 120 to
        // 1160 and 60 to 620, and the bar from 630 to 650 is centred on 640. The droplets below
        // stay 5 pixels inside the glass.
        const Shape glass = Shape::Rect(120, 60, 1040, 560);
        p.Fill(Shape::Box(0, 0, static_cast<float>(w), static_cast<float>(h)).Subtract(glass),
               Painter::Linear(0, 0, 0, static_cast<float>(h),
                               {{0, C("#2a2436")}, {1, C("#1a1622")}}));
        p.Fill(Shape::Rect(630, 60, 20, 560), C("#3a3346"));
        p.Fill(Shape::Rect(100, 620, 1080, 26), C("#4a4256"));
        Rng rng(5);
        for (int i = 0; i < 90; ++i) {
            const float x = static_cast<float>(rng.Range(125, 1155)),
                        y = static_cast<float>(rng.Range(65, 615));
            const float r = static_cast<float>(rng.Range(1.5, 4.5));
            p.Fill(Shape::Circle(x, y, r), C("#cfe0ff"), 0.25f);
            p.Fill(Shape::Circle(x - r * 0.3f, y - r * 0.3f, r * 0.35f), C("#ffffff"), 0.5f);
        }
    }
    struct Streak {
        double x, y, len, alpha;
        // Whole falls per movie, so each streak ends where it began and the rain can loop.
        int laps;
    };
    auto streaks = std::make_shared<std::vector<Streak>>();
    Rng rng(11);
    for (int i = 0; i < 260; ++i) {
        streaks->push_back({rng.Range(0, w), rng.Range(0, h + 200), rng.Range(25, 70),
                            rng.Range(0.12, 0.35), rng.Int(3, 6)});
    }
    return [=](Image& img, double t) {
        const double phase = t / m.seconds;
        img.CopyFrom(*outside);
        Painter p(img);
        for (const Streak& s : *streaks) {
            const double y = Wrap(s.y + phase * s.laps * (h + 200), h + 200) - 100;
            // The streak moves 0.08 pixels sideways for each pixel it falls, and its tail leans by
            // the same 0.08, so it lies along its own path. Change both factors together.
            const float x = static_cast<float>(s.x + (y - s.y) * 0.08);
            p.Fill(Shape::Capsule(
                       {x, static_cast<float>(y)},
                       {x - static_cast<float>(s.len * 0.08), static_cast<float>(y - s.len)}, 0.9f),
                   C("#c8d8ff"), static_cast<float>(s.alpha));
        }
        // a couple of drops sliding down the glass
        for (int k = 0; k < 3; ++k) {
            // The three drops run a third of the movie apart, each going down from 70 to 610 once
            // per movie.
            const double yy = 70 + Wrap(phase + k / 3.0, 1.0) * 540;
            const float x = 300 + static_cast<float>(k) * 310;
            p.Fill(
                Shape::Capsule({x, static_cast<float>(yy - 40)}, {x, static_cast<float>(yy)}, 1.5f),
                C("#dfe9ff"), 0.3f);
            p.Fill(Shape::Circle(x, static_cast<float>(yy), 4), C("#e8f0ff"), 0.6f);
        }
        img.Draw(*frame, 0, 0);
    };
}

Scene PanoramaScene(const MediaSpec::Movie& m) {
    const int w = m.width, h = m.height;
    // The skyline is 480 pixels wider than the frame, which is the distance the view pans: the
    // window starts at 0 and nears span - w at the end, so it never leaves the picture.
    const int span = w + 480;
    auto wide = std::make_shared<Image>(span, h);
    {
        Painter p(*wide);
        p.FillAll(BackgroundArt::SkyPaint("evening", 0, static_cast<float>(h) * 0.8f));
        Rng rng(21);
        BackgroundArt::Sun(*wide, span * 0.62f, h * 0.62f, 60, C("#ffb06a"));
        // Width and step are separate random draws, so the far buildings overlap or leave gaps of
        // up to 40 pixels. The near row steps by its own width instead and leaves an even gap of
        // 6.
        for (float x = -20; x < span; x += static_cast<float>(rng.Range(50, 90))) {
            const float bh = static_cast<float>(rng.Range(120, 330));
            p.Fill(Shape::Rect(x, h * 0.86f - bh, static_cast<float>(rng.Range(50, 90)), bh + 200),
                   C("#6a4a78"));
        }
        for (float x = -20; x < span;) {
            const float bw = static_cast<float>(rng.Range(110, 200)),
                        bh = static_cast<float>(rng.Range(160, 380));
            p.Fill(Shape::Rect(x, h * 0.92f - bh, bw - 6, bh + 200), C("#2c2040"));
            for (float wy = h * 0.92f - bh + 20; wy < h - 40; wy += 30) {
                for (float wx = x + 12; wx < x + bw - 30; wx += 26) {
                    // Windows and buildings share one generator, so a change to the window grid or
                    // the chance also changes the buildings that follow.
                    if (rng.Chance(0.4))
                        p.Fill(Shape::Rect(wx, wy, 14, 16), C("#ffd27a"),
                               static_cast<float>(rng.Range(0.4, 0.9)));
                }
            }
            x += bw;
        }
    }
    return [=](Image& img, double t) {
        const double u = t / m.seconds;
        img.CopyWindow(*wide, static_cast<int>(std::lround(u * (span - w))), 0);
        Painter p(img);
        for (int i = 0; i < 5; ++i) {
            // The birds cross 700 pixels over the movie whatever its length, but the wings beat on
            // real time: 14 radians per second is about 2.2 beats. The index shifts bob and flap
            // so that the five do not move in step.
            const float bx = static_cast<float>(200 + i * 60 + u * 700),
                        by = static_cast<float>(200 + 20 * std::sin(i * 1.3 + u * 9));
            const float flap = static_cast<float>(6 * std::sin(t * 14 + i));
            p.Fill(Shape::Curve({bx - 12, by}, {bx - 6, by - flap}, {bx, by}, 2.4f)
                       .Union(Shape::Curve({bx, by}, {bx + 6, by - flap}, {bx + 12, by}, 2.4f)),
                   C("#2a1a30"), 0.85f);
        }
    };
}

Scene BalloonScene(const MediaSpec::Movie& m) {
    const int w = m.width, h = m.height;
    auto sky = std::make_shared<Image>(w, h);
    {
        Painter p(*sky);
        p.FillAll(Painter::Linear(0, 0, 0, static_cast<float>(h),
                                  {{0, C("#2f6fd0")}, {0.6f, C("#7fb5ee")}, {1, C("#e6f3ff")}}));
        Rng rng(3);
        for (int i = 0; i < 8; ++i) {
            BackgroundArt::Cloud(*sky, rng, static_cast<float>(rng.Range(0, w)),
                                 static_cast<float>(rng.Range(100, h - 100)),
                                 static_cast<float>(rng.Range(60, 120)), 0.9f);
        }
    }
    struct Balloon {
        double x, y, r, speed;
        Color colour;
    };
    auto balloons = std::make_shared<std::vector<Balloon>>();
    Rng rng(8);
    const Color colours[] = {C("#ff6b6b"), C("#ffd93d"), C("#6bcB77"), C("#4d96ff"), C("#c77dff")};
    for (int i = 0; i < 22; ++i) {
        // Balloons start between 0.3 and 1.2 frame heights down, so some are in view at once and
        // others rise in later. They move in pixels per second and do not wrap: in a 720 pixel
        // frame, the lowest and slowest needs 864 / 180 = 4.8 s to bring its centre to the top.
        balloons->push_back({rng.Range(60, w - 60), rng.Range(h * 0.3, h * 1.2), rng.Range(26, 48),
                             rng.Range(180, 320), colours[i % 5]});
    }
    return [=](Image& img, double t) {
        img.CopyFrom(*sky);
        Painter p(img);
        for (const Balloon& b : *balloons) {
            // The starting height doubles as the phase of the sway, which keeps neighbours from
            // swinging together.
            const float x = static_cast<float>(b.x + 14 * std::sin(t * 1.3 + b.y));
            const float y = static_cast<float>(b.y - t * b.speed);
            const float r = static_cast<float>(b.r);
            p.Fill(
                Shape::Curve({x, y + r * 1.2f}, {x + 8, y + r * 2.2f}, {x - 4, y + r * 3.4f}, 1.5f),
                C("#ffffff"), 0.7f);
            p.Fill(Shape::Ellipse(x, y, r, r * 1.2f),
                   Painter::Radial(x - r * 0.4f, y - r * 0.5f, r * 2.0f,
                                   {{0, Painter::Shade(b.colour, 0.45f)},
                                    {1, Painter::Shade(b.colour, -0.2f)}}));
            p.Fill(Shape::Polygon(
                       {{x - 5, y + r * 1.25f}, {x + 5, y + r * 1.25f}, {x, y + r * 1.12f}}),
                   Painter::Shade(b.colour, -0.2f));
        }
    };
}

Scene StarfieldScene(const MediaSpec::Movie& m) {
    const int w = m.width, h = m.height;
    auto back = std::make_shared<Image>(w, h);
    {
        Painter p(*back);
        p.FillAll(BackgroundArt::SkyPaint("night", 0, static_cast<float>(h)));
        Rng rng(77);
        p.Fill(BackgroundArt::Hills(rng, static_cast<float>(w), static_cast<float>(h) * 0.88f, 20,
                                    static_cast<float>(h)),
               C("#05071a"));
    }
    return [=](Image& img, double t) {
        const double phase = t / m.seconds;
        img.CopyFrom(*back);
        // the same stars every frame (same seed), only their twinkle moves
        Rng rng(1234);
        BackgroundArt::Stars(img, rng, 300, static_cast<float>(h) * 0.85f,
                             static_cast<float>(phase));
        // A shooting star crosses twice per movie, in the first quarter of each half: in a 4 s
        // movie from 0 to 0.5 s and from 2 to 2.5 s. It goes from (900, 80) to (400, 300) with its
        // tail pointing back along the path. The sine makes it invisible at both ends, so it
        // neither pops in nor breaks the loop.
        const double u = Wrap(phase * 2, 1.0);
        if (u < 0.25) {
            Painter p(img);
            const float x = static_cast<float>(900 - u * 4 * 500),
                        y = static_cast<float>(80 + u * 4 * 220);
            p.Fill(Shape::Capsule({x, y}, {x + 60, y - 26}, 1.6f), C("#ffffff"),
                   static_cast<float>(std::sin(M_PI * u * 4)));
        }
    };
}
}  // namespace

AudioBuffer MovieMaker::SoundTrack(const MediaSpec& spec, const MediaSpec::Movie& movie) {
    const MediaSpec::Music* music = spec.FindMusic(movie.music);
    // A movie that names unknown music stops here with an error instead of coming out silent. Make
    // does not call this for movies whose music is empty.
    if (!music) throw std::runtime_error("movie " + movie.name + " has no music");
    const AudioBuffer loop = MusicComposer::Compose(*music);
    AudioBuffer out(2, movie.seconds, false);
    for (long i = 0; i < out.Frames(); ++i) {
        const long k = i % loop.Frames();
        out.Add(i, loop.Get(k, 0), loop.Get(k, 1));
    }
    out.FadeIn(0.3);
    // Short movies fade over a quarter of their length: 4 s gives a fade of 1 s, and from 8 s on
    // it is 2 s.
    out.FadeOut(std::min(2.0, movie.seconds / 4));
    return out;
}

void MovieMaker::Make(const MediaSpec& spec, const MediaSpec::Movie& m,
                      const std::string& outPath) {
    Scene scene;
    if (m.scene == "title" || m.scene == "titleLoop") {
        double loopSeconds = m.seconds;
        if (m.scene == "title") {
            // Used when the spec has no looping title. Otherwise the intro takes the length of the
            // titleLoop entry, the last one if there are several, because its motion must meet
            // that movie's first frame.
            loopSeconds = 6;
            for (const auto& other : spec.movies) {
                if (other.scene == "titleLoop") loopSeconds = other.seconds;
            }
        }
        scene = TitleScene(spec, m, loopSeconds, m.scene == "title");
    } else if (m.scene == "memory") {
        scene = MemoryScene(spec, m);
    } else if (m.scene == "rainWindow") {
        scene = RainWindowScene(spec, m);
    } else if (m.scene == "panorama") {
        scene = PanoramaScene(m);
    } else if (m.scene == "balloons") {
        scene = BalloonScene(m);
    } else if (m.scene == "starfield") {
        scene = StarfieldScene(m);
    } else {
        throw std::runtime_error("unknown movie scene " + m.scene);
    }
    // Stays empty for a silent movie, which also tells the clean-up that there is no file to
    // delete. The scene is chosen before this, so an unknown name throws before anything is
    // written.
    std::string audioPath;
    if (!m.music.empty()) {
        audioPath = outPath + ".sound.f32";
        Ffmpeg::WriteRawAudio(SoundTrack(spec, m).Samples(), audioPath);
    }
    const int frames = static_cast<int>(std::lround(m.seconds * m.fps));
    try {
        Ffmpeg f(
            Ffmpeg::MovieArgs(m.width, m.height, m.fps, audioPath, AudioBuffer::kRate, outPath));
        Image frame(m.width, m.height);
        std::vector<uint8_t> rgb;
        for (int k = 0; k < frames; ++k) {
            // Frame k shows the time k / fps, so 4 s at 30 fps gives 120 frames and the last is at
            // 119 / 30. The time m.seconds itself is not painted; in a loop it would be the first
            // frame again.
            scene(frame, static_cast<double>(k) / m.fps);
            frame.ToRgb24(rgb);
            f.Write(rgb.data(), rgb.size());
        }
        f.Finish();
    } catch (...) {
        // By the time this runs, unwinding has already destroyed f. The sound file is removed on
        // failure as well as after a normal Finish, and the error goes on to the caller.
        if (!audioPath.empty()) unlink(audioPath.c_str());
        throw;
    }
    if (!audioPath.empty()) unlink(audioPath.c_str());
}

}  // namespace demomedia

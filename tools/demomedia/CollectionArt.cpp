/*
 * Fills an atlas with the pictures of a collection screen. ReadNames takes two lists of names from
 * a JSON file, and Draw turns them into images for the packer. Memorabilia get generated cards
 * whose look depends only on their place in the list, while glossary pictures are drawn by
 * BackgroundArt or StillArt and scaled down. A glossary name that the spec does not know goes into
 * a list for the caller and does not stop the run.
 */
#include "CollectionArt.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "BackgroundArt.h"
#include "Painter.h"
#include "Shape.h"
#include "StillArt.h"
#include "TextPainter.h"

namespace demomedia {

namespace {

using Vec = platform::Vector2;
using platform::Color;

// Converts hue, saturation and value to RGB; the hue is in degrees and must not be negative, as
// fmod keeps the sign. For (37, 0.45, 0.78) c is 0.351, x about 0.216 and m 0.429, which gives
// roughly (0.78, 0.65, 0.43).
Color FromHue(float hue, float saturation, float value) {
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float c = value * saturation;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const float m = value - c;
    return Color{r + m, g + m, b + m, 1.0f};
}

// Alternates outer and inner corners, starting straight up, as y grows downwards. Five points make
// ten corners, 36 degrees apart.
Shape Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<Vec> v;
    for (int k = 0; k < points * 2; ++k) {
        const float a = -1.5707963f + 3.14159265f * static_cast<float>(k) / points;
        const float r = k % 2 == 0 ? outer : inner;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Shape::Polygon(std::move(v));
}

// One of six emblems, centred on (cx, cy).
Shape Emblem(int kind, float cx, float cy) {
    switch (kind % 6) {
        case 0:  // medal
            // The order matters: the hole is cut first and the smaller disc added after it, which
            // leaves a ring around a disc.
            return Shape::Circle(cx, cy, 30)
                .Subtract(Shape::Circle(cx, cy, 22))
                .Union(Shape::Circle(cx, cy, 16));
        case 1:
            return Star(cx, cy, 34, 14, 5);
        case 2:  // gem
            return Shape::Polygon({{cx, cy - 34}, {cx + 26, cy}, {cx, cy + 34}, {cx - 26, cy}});
        case 3:  // key
            return Shape::Circle(cx - 18, cy, 14)
                .Subtract(Shape::Circle(cx - 18, cy, 6))
                .Union(Shape::Capsule({cx - 6, cy}, {cx + 30, cy}, 4))
                .Union(Shape::Rect(cx + 18, cy, 5, 12))
                .Union(Shape::Rect(cx + 26, cy, 5, 9));
        case 4:  // heart
            return Shape::Circle(cx - 12, cy - 8, 14)
                .Union(Shape::Circle(cx + 12, cy - 8, 14))
                .Union(Shape::Polygon({{cx - 25, cy - 2}, {cx + 25, cy - 2}, {cx, cy + 28}}));
        default:  // letter
            return Shape::RoundedRect(cx - 32, cy - 22, 64, 44, 4)
                .Subtract(
                    Shape::Polyline({{cx - 30, cy - 20}, {cx, cy + 4}, {cx + 30, cy - 20}}, 3));
    }
}

// Searches backgrounds, stills and items in that order, and the first match wins. kind tells the
// caller which list it was, and stays untouched when null is returned. The pointer refers into
// spec.
const MediaSpec::Picture* FindPicture(const MediaSpec& spec, const std::string& name, int& kind) {
    const std::vector<MediaSpec::Picture>* lists[] = {&spec.backgrounds, &spec.stills, &spec.items};
    for (int k = 0; k < 3; ++k) {
        for (const MediaSpec::Picture& p : *lists[k]) {
            if (p.name == name) {
                kind = k;
                return &p;
            }
        }
    }
    return nullptr;
}

}  // namespace

void CollectionArt::ReadNames(const std::string& contentsPath,
                              std::vector<std::string>& memorabilia,
                              std::vector<std::string>& glossary) {
    std::ifstream in(contentsPath);
    if (!in) throw std::runtime_error("cannot read " + contentsPath);
    const nlohmann::json doc = nlohmann::json::parse(in);
    // One set serves both lists, so a name used in both sections ends up only among the
    // memorabilia. Order of first appearance is kept, and entries without a name are skipped.
    std::set<std::string> seen;
    for (const auto& m : doc.at("memorabiliaDatas")) {
        const std::string name = m.value("Image", std::string());
        if (!name.empty() && seen.insert(name).second) memorabilia.push_back(name);
    }
    for (const auto& a : doc.at("archiveDatas")) {
        const std::string name = a.value("image", std::string());
        if (!name.empty() && seen.insert(name).second) glossary.push_back(name);
    }
}

Image CollectionArt::DrawMemorabilia(int index, const std::string& font) {
    const float w = kMemorabiliaWidth, h = kMemorabiliaHeight;
    Image image(kMemorabiliaWidth, kMemorabiliaHeight);
    Painter paint(image);
    // Steps of 37 degrees set neighbouring cards well apart in colour, and since 37 and 360 share
    // no factor, hues repeat only after 360 cards.
    const Color base = FromHue(static_cast<float>(index * 37 % 360), 0.45f, 0.78f);
    paint.FillAll(Painter::Linear(
        0, 0, 0, h, {{0.0f, Painter::Shade(base, 0.35f)}, {1.0f, Painter::Shade(base, -0.45f)}}));
    paint.Fill(Shape::RoundedRect(4, 4, w - 8, h - 8, 8)
                   .Subtract(Shape::RoundedRect(7, 7, w - 14, h - 14, 6)),
               Color{1, 1, 1, 0.55f});
    const Shape emblem = Emblem(index, w / 2, h / 2 - 8);
    paint.Glow(emblem, Color{1, 1, 0.85f, 1}, 8, 0.5f);
    paint.FillOutlined(emblem, Painter::Shade(base, 0.7f), Painter::Shade(base, -0.6f), 2);
    TextPainter text(font, 16);
    char number[16];
    std::snprintf(number, sizeof number, "No.%03d", index + 1);
    text.DrawWithShadow(image, number, 12, h - 12, Color{1, 1, 1, 1}, Color{0, 0, 0, 0.8f});
    return image;
}

void CollectionArt::Draw(const MediaSpec& spec, const std::vector<std::string>& memorabilia,
                         const std::vector<std::string>& glossary, AtlasPacker& packer,
                         std::vector<std::string>& missing) {
    // The position sets the colour, emblem and number, so a name inserted early in the list
    // changes all the cards after it.
    for (size_t i = 0; i < memorabilia.size(); ++i)
        packer.Add({memorabilia[i], DrawMemorabilia(static_cast<int>(i), spec.font)});
    for (const std::string& name : glossary) {
        int kind = 0;
        const MediaSpec::Picture* picture = FindPicture(spec, name, kind);
        if (!picture) {
            missing.push_back(name);
            continue;
        }
        const Image full = kind == 0   ? BackgroundArt::Draw(*picture, spec.font)
                           : kind == 1 ? StillArt::DrawStill(*picture)
                                       : StillArt::DrawItem(*picture);
        // Whole-number division rounds down, so a picture may stay somewhat wider than
        // kGlossaryWidth. One that is already narrower would give 0, hence the minimum of 1.
        const int factor = std::max(1, full.Width() / kGlossaryWidth);
        packer.Add({name, full.Downsample(factor)});
    }
}

}  // namespace demomedia

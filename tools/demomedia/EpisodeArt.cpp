/*
 * Paints the pictures of the episode selection and writes them as PNG files. WriteAll walks the
 * episode records of the catalogue, and a record's position, counted from zero, is the episode
 * number that picks the look, seeds the hills and is printed on the thumbnail. Thumbnail and
 * Background both start from Landscape, then lay their own bars, tint and text over it. No state
 * is kept between calls.
 */
#include "EpisodeArt.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "BackgroundArt.h"
#include "Painter.h"
#include "Rng.h"
#include "Shape.h"
#include "TextPainter.h"

namespace demomedia {

namespace {

using C = Painter::Color;

C Hex(const char* text) {
    return Painter::Hex(text);
}

// The look of each group of episodes: the common route by day, the characters in their own
// colours, the finales at night, the extras at dusk.
struct Look {
    const char* time;
    C accent;
};

// Episodes 0 to 9 are drawn by day, 10 to 14 in the evening, 15 and 16 at night, and later ones in
// the evening again. The five colours come round twice: episode 12 gives (12 - 5) % 5 = 2, the
// same accent as episode 7 under another sky.
Look LookOf(int episode) {
    static const std::array<const char*, 5> kCharacter{"#4fb3a9", "#b98ae0", "#e0904f", "#e06c8c",
                                                       "#5fa0e0"};
    if (episode <= 4) return {"day", Hex("#6c8cff")};
    if (episode <= 14)
        return {episode <= 9 ? "day" : "evening", Hex(kCharacter[(episode - 5) % 5])};
    if (episode <= 16) return {"night", Hex(episode == 15 ? "#f0c860" : "#f07850")};
    return {"evening", Hex("#90c060")};
}

// Pads to two digits, so 7 becomes "07"; a three-digit number is printed whole.
std::string Number(int episode) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", episode);
    return text;
}

void Landscape(Image& img, int episode, float horizon) {
    const Look look = LookOf(episode);
    // The seed depends on the episode alone, so a rerun starts from the same numbers: episode 2
    // gives 2 * 7919 + 17 = 15855.
    Rng rng(static_cast<uint64_t>(episode) * 7919 + 17);
    Painter p(img);
    const float w = static_cast<float>(img.Width());
    const float h = static_cast<float>(img.Height());
    p.FillAll(BackgroundArt::SkyPaint(look.time, 0, horizon));
    if (std::string(look.time) == "night") BackgroundArt::Stars(img, rng, img.Width() / 4, horizon);
    // The far ridge goes first because the nearer one, set lower by 8% of the height, has to cover
    // it. On a thumbnail the two horizons are at 103.68 and 115.2.
    p.Fill(BackgroundArt::Hills(rng, w, horizon, h * 0.05f, h),
           Painter::Shade(look.accent, -0.45f));
    p.Fill(BackgroundArt::Hills(rng, w, horizon + h * 0.08f, h * 0.04f, h),
           Painter::Shade(look.accent, -0.65f));
}

}  // namespace

Image EpisodeArt::Thumbnail(int episode, const std::string& font) {
    Image img(kThumbWidth, kThumbHeight, C::Black());
    Landscape(img, episode, kThumbHeight * 0.72f);
    Painter p(img);
    p.Fill(Shape::Rect(0, 0, kThumbWidth, 4), LookOf(episode).accent);
    TextPainter big(font, 56);
    big.DrawWithShadow(img, Number(episode), 14, 70, C::White(), C(0, 0, 0, 0.6f));
    return img;
}

Image EpisodeArt::Background(int episode, bool cleared, const std::string& font) {
    const int width = kPanelWidth;
    // These two numbers are also singled out in LookOf, so a change of the finales' positions has
    // to be made in both places.
    const int height = episode == 15 || episode == 16 ? kFinaleHeight : kPanelHeight;
    Image img(width, height, C::Black());
    Landscape(img, episode, static_cast<float>(height) * 0.8f);
    Painter p(img);
    // A dark band behind the texts the panel writes over the picture.
    p.Fill(Shape::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
           C(0.04f, 0.05f, 0.12f, 0.45f));
    // Only the frame and the stamp depend on the flag; the landscape beneath uses the same seed
    // and size as the plain variant.
    if (cleared) {
        const C gold = Hex("#f2c84b");
        p.Fill(Shape::Rect(0, 0, static_cast<float>(width), 6), gold);
        p.Fill(Shape::Rect(0, static_cast<float>(height) - 6, static_cast<float>(width), 6), gold);
        TextPainter stamp(font, 30);
        stamp.DrawWithShadow(img, "CLEAR", static_cast<float>(width) - 120,
                             static_cast<float>(height) - 24, gold, C(0, 0, 0, 0.7f));
    }
    return img;
}

Image EpisodeArt::Unknown(const std::string& font) {
    Image img(kThumbWidth, kThumbHeight, Hex("#2a2f44"));
    Painter p(img);
    p.Fill(Shape::RoundedRect(8, 8, kThumbWidth - 16, kThumbHeight - 16, 10), Hex("#383e58"));
    TextPainter mark(font, 72);
    mark.DrawCentred(img, "?", kThumbWidth / 2.0f, 100, Hex("#9aa2c0"));
    return img;
}

int EpisodeArt::WriteAll(const std::string& catalogue, const std::string& dir,
                         const std::string& font) {
    std::ifstream in(catalogue);
    if (!in) throw std::runtime_error("cannot read " + catalogue);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str());
    // A catalogue without this key makes at() throw, just as malformed text makes parse() throw,
    // before any picture is written.
    const auto& episodes = doc.at("episodesBasicDatas");
    int written = 0;
    auto save = [&](const Image& img, const std::string& name) {
        // A record that lacks a field yields an empty name below; its picture is still drawn, but
        // no file is written or counted.
        if (name.empty()) return;
        // The name becomes part of a path, so one that could lead out of dir stops the whole run.
        // Even "a..b" is refused.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            throw std::runtime_error("not a plain picture name: " + name);
        img.SavePng(dir + "/" + name + ".png", true);
        ++written;
    };
    for (size_t k = 0; k < episodes.size(); ++k) {
        const auto& e = episodes[k];
        const int episode = static_cast<int>(k);
        save(Thumbnail(episode, font), e.value("episodeImage", std::string()));
        save(Background(episode, false, font), e.value("bgImage", std::string()));
        save(Background(episode, true, font), e.value("clearedBgImage", std::string()));
    }
    // The locked entry's picture is counted too: 17 records with three names each return 17 * 3 +
    // 1 = 52.
    save(Unknown(font), "unknown");
    return written;
}

}  // namespace demomedia

#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/math/Vector2.h"

namespace platform {

// What the images of an archive need beyond their pixels. An archive is a zip file whose entries
// are the assets themselves, each one named after its file without the extension ("03_0045.ogg"
// is the asset "03_0045"); pictures (.png, .jpg, .webp), sounds (.ogg, .opus, .wav, .mp3,
// .flac, .m4a) and movies (.mp4, .webm, .mkv, .mov) are stored uncompressed, so that movies can
// be read in place. One more entry, "manifest.json", describes the pictures:
//
//   { "format": 1,
//     "sprites": {
//       "B03_12A2": { "image": "B03_12A2.png", "pivot": [0.5, 0.0], "pixelsPerUnit": 100,
//                     "border": [0, 0, 0, 0] } },
//     "atlases": {
//       "03": { "image": "03.png", "pixelsPerUnit": 100,
//               "sprites": [ { "name": "B03_01A_05_E01", "rect": [x, y, width, height],
//                              "pivot": [0.5, 0.5], "border": [l, b, r, t] } ] } } }
//
// "sprites" names the picture entries that are single sprites (member name = asset name) with
// their pivot (normalised over the picture from its bottom-left corner; default the centre),
// pixels per world unit (default 100) and nine-slice border in pixels (left, bottom, right,
// top; default none). A picture entry that no record names is a sprite with those defaults
// (the packer writes records only for pictures that differ from them).
// "atlases" names the sprite atlases: one picture cut into named sprites, with rects in pixels
// from the picture's top-left corner, as image tools show them; an atlas's picture is no sprite
// of its own. An atlas record is in the same form as a sprite atlas file on disk (SpriteAtlas).
// Both members are optional, and so is the manifest itself.
class ArchiveManifest {
public:
    static constexpr std::string_view EntryName = "manifest.json";
    static constexpr int CurrentFormat = 1;

    struct SpriteInfo {
        std::string image;  // entry name
        Vector2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
        std::array<float, 4> border{};  // left, bottom, right, top
    };
    struct AtlasInfo {
        std::string image;      // entry name
        nlohmann::json record;  // the whole atlas record, as a sprite atlas reads it
        int spriteCount = 0;
    };

    std::map<std::string, SpriteInfo, std::less<>> sprites;
    std::map<std::string, AtlasInfo, std::less<>> atlases;

    // Reads and checks a manifest; false with the reason when it is not one this program reads.
    static bool Parse(std::string_view text, ArchiveManifest& out, std::string* error);
    std::string ToJson() const;
};

}  // namespace platform

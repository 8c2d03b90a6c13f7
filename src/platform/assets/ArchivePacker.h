#pragma once

#include <string>
#include <vector>

namespace platform {

// Builds an archive (format: ArchiveManifest) from a folder. Every file below the folder becomes
// one entry named after the file (sub-folders only sort the sources; the archive is flat):
//   - pictures are sprites, stored as they are;
//   - "<name>.atlas.json" describes the sprite atlas <name> in the sprite atlas file form
//     ({ "image": "00.png", "pixelsPerUnit": 100, "sprites": [ { "name", "rect", "pivot",
//     "border" } ] }); its picture is stored once, as the atlas's and not as a sprite;
//   - sounds and movies are stored uncompressed, everything else compressed;
//   - "archive.json" at the top holds the packing settings, none of them required:
//       { "pixelsPerUnit": 100,
//         "sprites": { "<name>": { "pivot": [0.5, 0], "pixelsPerUnit": 100,
//                                  "border": [l, b, r, t] } } }
//     the default pixels per unit and each sprite's own values (pivot default the centre).
// Files whose names begin with "." are skipped. Two files of one name, two assets of one name,
// a settings record or atlas that names no picture, and atlas rects outside a PNG picture are
// errors. Entries are written in name order with a fixed time, so one folder always packs into
// the same bytes. The archive is written whole or not at all.
class ArchivePacker {
public:
    struct Summary {
        int sprites = 0;
        int atlases = 0;
        int sounds = 0;
        int movies = 0;
        int others = 0;
        int Total() const { return sprites + atlases + sounds + movies + others; }
    };

    // False with the reason in error; nothing is written then.
    static bool PackFolder(const std::string& folder, const std::string& archivePath,
                           std::string* error, Summary* summary = nullptr);
};

}  // namespace platform

#pragma once

#include <string>

#include "Image.h"

namespace demomedia {

// The pictures of the episode selection: for each episode of the catalogue its thumbnail
// (256x144), its panel background and the cleared variant of it (910x265, one entry of a
// character's panel; the two finales 910x540), and the thumbnail of a locked entry. Gradients and
// simple shapes with the episode's number, made from the episode's index alone.
class EpisodeArt {
public:
    static constexpr int kThumbWidth = 256;
    static constexpr int kThumbHeight = 144;
    static constexpr int kPanelWidth = 910;
    static constexpr int kPanelHeight = 265;
    static constexpr int kFinaleHeight = 540;

    static Image Thumbnail(int episode, const std::string& font);
    static Image Background(int episode, bool cleared, const std::string& font);
    static Image Unknown(const std::string& font);

    // Writes every picture the catalogue names (data/contents.json's episode records:
    // bgImage, clearedBgImage, episodeImage) and "unknown" into dir as <name>.png. Throws on
    // a catalogue it cannot read or a file it cannot write. Returns the number of files.
    static int WriteAll(const std::string& catalogue, const std::string& dir,
                        const std::string& font);
};

}  // namespace demomedia

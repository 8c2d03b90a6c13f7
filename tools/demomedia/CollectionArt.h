#pragma once

#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "MediaSpec.h"

namespace demomedia {

// The menu pictures that the content catalogue (data/contents.json) names: one emblem per
// memorabilia entry ("memorabilia_001", 160x116, opaque), and a reduced copy of each picture a
// glossary entry shows (a background, still or item of the media list, at most 320 wide). They
// go into one atlas, "collection", that the program reads from its data folder.
class CollectionArt {
public:
    static constexpr int kMemorabiliaWidth = 160;
    static constexpr int kMemorabiliaHeight = 116;
    static constexpr int kGlossaryWidth = 320;

    // The picture names of the catalogue: memorabilia first, then the glossary's, each once.
    static void ReadNames(const std::string& contentsPath, std::vector<std::string>& memorabilia,
                          std::vector<std::string>& glossary);
    // Draws every picture into the packer; a glossary name the media list lacks is skipped and
    // returned in `missing`.
    static void Draw(const MediaSpec& spec, const std::vector<std::string>& memorabilia,
                     const std::vector<std::string>& glossary, AtlasPacker& packer,
                     std::vector<std::string>& missing);
    static Image DrawMemorabilia(int index, const std::string& font);
};

}  // namespace demomedia

#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace demomedia {

// Packs named sprites into one atlas picture and writes it with its description:
//   { "image": "00.png", "pixelsPerUnit": 100,
//     "sprites": [ { "name": ..., "rect": [x, y, w, h], "pivot": [px, py] } ] }
// Rects are in pixels from the top-left corner of the picture; pivots are normalised over the
// sprite with the origin at its bottom-left corner and may lie outside it.
class AtlasPacker {
public:
    struct Entry {
        std::string name;
        Image image;
        double pivotX = 0.5, pivotY = 0.5;
    };

    void Add(Entry entry) { entries_.push_back(std::move(entry)); }
    size_t Count() const { return entries_.size(); }
    // Writes <folder>/<atlasName>.png and .json; returns the picture's size.
    void Write(const std::string& folder, const std::string& atlasName, double pixelsPerUnit,
               int& width, int& height);

private:
    std::vector<Entry> entries_;
};

}  // namespace demomedia

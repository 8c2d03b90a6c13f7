/*
 * Lays sprites out in rows, called shelves, and writes the resulting picture with a JSON
 * description. Write sorts the entries by size, picks a shelf width from their total area, and
 * gives each sprite a position. It then draws and lists them in name order from those positions.
 * The added entries are only read, so they stay in place after a call.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace demomedia {

namespace {
constexpr int kPadding = 2;
constexpr int kMaxWidth = 2048;
}  // namespace

void AtlasPacker::Write(const std::string& folder, const std::string& atlasName,
                        double pixelsPerUnit, int& width, int& height) {
    if (entries_.empty()) throw std::runtime_error("atlas " + atlasName + " would be empty");
    std::vector<size_t> order(entries_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Tallest first, then by name, so the layout never depends on the order sprites came in.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Image& ia = entries_[a].image;
        const Image& ib = entries_[b].image;
        if (ia.Height() != ib.Height()) return ia.Height() > ib.Height();
        // Equal heights are ordered by width before the name counts: 64x32 goes ahead of 48x32.
        if (ia.Width() != ib.Width()) return ia.Width() > ib.Width();
        return entries_[a].name < entries_[b].name;
    });
    long long area = 0;
    int widest = 0;
    for (const auto& e : entries_) {
        area += static_cast<long long>(e.image.Width() + kPadding) * (e.image.Height() + kPadding);
        widest = std::max(widest, e.image.Width() + kPadding * 2);
    }
    // The width doubles until a square of that side covers the padded area and the widest sprite
    // fits, or the maximum is reached. An area of 100000 exceeds 256 * 256 = 65536, so it gives
    // 512.
    int shelfWidth = 256;
    while (shelfWidth < kMaxWidth &&
           (static_cast<long long>(shelfWidth) * shelfWidth < area || shelfWidth < widest)) {
        shelfWidth *= 2;
    }
    struct Place {
        int x, y;
    };
    // Indexed like entries_, not in sorted order, so the name-ordered pass below can look
    // positions up directly.
    std::vector<Place> places(entries_.size());
    int x = kPadding, y = kPadding, shelfHeight = 0;
    width = 0;
    for (size_t i : order) {
        const Image& im = entries_[i].image;
        // The second condition stops the first sprite of a shelf from wrapping, which would only
        // leave an empty shelf behind.
        if (x + im.Width() + kPadding > shelfWidth && x > kPadding) {
            x = kPadding;
            y += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        places[i] = {x, y};
        x += im.Width() + kPadding;
        width = std::max(width, x);
        shelfHeight = std::max(shelfHeight, im.Height());
    }
    height = y + shelfHeight + kPadding;
    // Both sides are rounded up to a multiple of four: 301 becomes 304, and 304 stays.
    width = (width + 3) / 4 * 4;
    height = (height + 3) / 4 * 4;

    Image atlas(width, height);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
    std::vector<size_t> byName(order);
    std::sort(byName.begin(), byName.end(),
              [&](size_t a, size_t b) { return entries_[a].name < entries_[b].name; });
    for (size_t i : byName) {
        const Entry& e = entries_[i];
        atlas.Draw(e.image, places[i].x, places[i].y);
        nlohmann::ordered_json s;
        s["name"] = e.name;
        s["rect"] = {places[i].x, places[i].y, e.image.Width(), e.image.Height()};
        // Rounded so that the text is the same wherever it is written.
        auto round6 = [](double v) {
            // The cast cuts towards zero, so the half takes the sign of the value: -0.1234567
            // becomes -123457.2, then -123457, and ends as -0.123457.
            return static_cast<double>(static_cast<long long>(v * 1e6 + (v < 0 ? -0.5 : 0.5))) /
                   1e6;
        };
        s["pivot"] = {round6(e.pivotX), round6(e.pivotY)};
        sprites.push_back(std::move(s));
    }
    atlas.SavePng(folder + "/" + atlasName + ".png", false);
    nlohmann::ordered_json doc;
    doc["image"] = atlasName + ".png";
    doc["pixelsPerUnit"] = pixelsPerUnit;
    doc["sprites"] = std::move(sprites);
    std::ofstream out(folder + "/" + atlasName + ".json", std::ios::binary);
    out << doc.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write the atlas description " + atlasName);
}

}  // namespace demomedia

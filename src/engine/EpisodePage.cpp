/*
 * Turns a scene label into the selection page of its episode: the part before the first hyphen is
 * checked, its two digits become a number, and a table of ranges gives the page.
 */
#include "engine/EpisodePage.h"

#include <array>

namespace {

using K = GameStartMenuButtonKind;

// Episode numbers, both included, and the page that shows them.
struct PageRange {
    int first, last;
    K page;
};
// The ranges do not overlap, so their order is free; numbers 29 to 99 match none and yield
// nothing.
constexpr std::array<PageRange, 14> kPages{{
    {0, 4, K::Episodes},
    {5, 5, K::Vardek},
    {10, 10, K::Vardek},
    {6, 6, K::Renno},
    {11, 11, K::Renno},
    {7, 7, K::Brisault},
    {12, 12, K::Brisault},
    {8, 8, K::Pellam},
    {13, 13, K::Pellam},
    {9, 9, K::Thornwick},
    {14, 14, K::Thornwick},
    {15, 15, K::Tidereach},
    {16, 16, K::Emberlay},
    {17, 28, K::Extra},
}};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<GameStartMenuButtonKind> EpisodePage::ForScene(std::string_view sceneLabel) {
    constexpr std::string_view kPrefix = "scene_";
    // A label without a hyphen is taken whole, because substr clamps npos.
    const std::string_view prefix = sceneLabel.substr(0, sceneLabel.find('-'));
    // The size test comes first: it keeps indexes 6 and 7 inside the prefix.
    if (prefix.size() != kPrefix.size() + 2 || !prefix.starts_with(kPrefix) ||
        !IsDigit(prefix[6]) || !IsDigit(prefix[7])) {
        return std::nullopt;
    }
    const int episode = (prefix[6] - '0') * 10 + (prefix[7] - '0');
    for (const PageRange& range : kPages) {
        if (episode >= range.first && episode <= range.last) return range.page;
    }
    return std::nullopt;
}

#pragma once

#include <array>
#include <string_view>
#include <vector>

// The 49 pages of eleven-column character grids that the name entry offers: page 0 the kana
// index (a cell's show value is the page it opens), page 1 Latin letters, digits and numerals,
// page 2 symbols, pages 3 to 48 one page per kana. Cell i of page p is show[p][i] and
// word[p][i]; a blank cell has show -1 and the ideographic space as its word. The screen makes
// a new one each time it opens.
class InputNameData {
public:
    static constexpr int PageCount = 49;
    static constexpr int Columns = 11;
    // The blank marker.
    static constexpr int _ = -1;

    InputNameData();

    std::array<std::vector<int>, PageCount> show;
    std::array<std::vector<std::string_view>, PageCount> word;
};

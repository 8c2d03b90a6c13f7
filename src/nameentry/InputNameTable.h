#pragma once

#include <span>
#include <string_view>

// The character pages of the name entry as the build writes them (tools/nametable expands them
// from tools/nametable/pages.txt): per page, the show values (on the index page the page a cell
// opens, elsewhere 0; -1 for a blank cell) and one UTF-8 character per cell.
class InputNameTable {
public:
    struct Page {
        std::span<const int> show;
        std::span<const std::string_view> word;
    };

    static constexpr int PageCount = 49;

    static std::span<const Page> Pages();
};

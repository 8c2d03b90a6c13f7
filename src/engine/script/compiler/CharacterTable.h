#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tellmark::Tools {

// The character table that a text file is written with. A table handed in at the start keeps its
// order, so texts written before stay readable; characters it lacks are added after it in code
// point order, which keeps the output of a build independent of the order of the sources.
class CharacterTable {
public:
    explicit CharacterTable(std::u32string_view base = {});

    // Notes the characters of a text (a line feed needs no entry).
    void Collect(std::u32string_view text);
    // Appends the collected characters that are not in the table yet.
    void Finish();

    // The stream value of a character: 0 for a line feed, its 1-based position otherwise. -1 for
    // a character that is not in the table.
    int32_t ValueOf(char32_t c) const;

    std::string ToUtf8() const;
    size_t Size() const { return characters.size(); }

private:
    std::u32string characters;
    std::unordered_map<char32_t, int32_t> values;
    std::set<char32_t> pending;
};

}  // namespace Tellmark::Tools

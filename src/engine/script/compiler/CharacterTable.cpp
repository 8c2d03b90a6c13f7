/*
 * Gives each character a number from its position, so the base takes the low values and collected
 * newcomers follow. Call Finish after the last Collect and before ValueOf, since until then a
 * newcomer still yields -1.
 */
#include "engine/script/compiler/CharacterTable.h"

#include "platform/core/Utf16.h"

namespace Tellmark::Tools {

CharacterTable::CharacterTable(std::u32string_view base) {
    for (const char32_t c : base) {
        characters.push_back(c);
        // A character that the table holds twice is written with its first position.
        values.emplace(c, static_cast<int32_t>(characters.size()));
    }
}

void CharacterTable::Collect(std::u32string_view text) {
    for (const char32_t c : text) {
        if (c != U'\n' && values.find(c) == values.end()) pending.insert(c);
    }
}

void CharacterTable::Finish() {
    // The set iterates in ascending code point order, so after a base of "ab" the pending c and d
    // get 3 and 4.
    for (const char32_t c : pending) {
        characters.push_back(c);
        values.emplace(c, static_cast<int32_t>(characters.size()));
    }
    pending.clear();
}

int32_t CharacterTable::ValueOf(char32_t c) const {
    if (c == U'\n') return 0;
    const auto it = values.find(c);
    return it == values.end() ? -1 : it->second;
}

std::string CharacterTable::ToUtf8() const {
    std::string out;
    for (const char32_t c : characters)
        platform::Utf16::AppendCodePoint(out, c);
    return out;
}

}  // namespace Tellmark::Tools

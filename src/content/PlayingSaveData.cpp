/*
 * Converts a save slot to and from its stored form. The value map travels as one line of text,
 * built by MakeFlagSet and taken apart by ParseFlagSet; nothing is escaped, so the round trip
 * relies on names without ',' or ':'.
 */
#include "content/PlayingSaveData.h"

#include <charconv>

namespace {

std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

}  // namespace

void PlayingSaveData::Fields(platform::JsonFields& f) {
    // Stores only 1 or 0 for whether a thumbnail is set.
    f.WriteOnly("screenShotImage", platform::JsonValue{{"instanceID", screenShotImage ? 1 : 0}});
    f.Field("episodeText", episodeText);
    f.Field("saveTime", saveTime);
    f.Field("messageText", messageText);
    f.Field("position", position);
    f.Field("flagSet", flagSet);
}

std::string PlayingSaveData::MakeFlagSet(const ValueStorage& values) {
    std::string text;
    for (const auto& [name, value] : values) {
        text += name;
        text += ':';
        text += std::to_string(value);
        text += ',';
    }
    return text;
}

// For "a:1,b:x,,c" this sets a to 1, counts "b:x" and "c" as skipped, passes over the blank piece
// and returns 2. The comma that MakeFlagSet puts at the end merely yields one more blank piece.
int PlayingSaveData::ParseFlagSet(std::string_view text, ValueStorage& values) {
    values.Clear();
    int skipped = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view piece = text.substr(start, comma - start);
        start = comma + 1;
        if (Trim(piece).empty()) continue;
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos) {
            ++skipped;
            continue;
        }
        const std::string_view number = Trim(piece.substr(colon + 1));
        int32_t value = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        // Checking end rejects numbers with trailing text such as "12x", and error catches values
        // too large for 32 bits. Blanks around the number are allowed, but the name is stored
        // untrimmed.
        if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
            ++skipped;
            continue;
        }
        values.Set(piece.substr(0, colon), value);
    }
    return skipped;
}

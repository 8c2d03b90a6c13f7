#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

// The markup of interface texts: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=red> ...
// </color>, <size=N> (units, or N% of the text's size) ... </size>, <b> ... </b> and
// <i> ... </i>, nested freely. Tags are never characters: they take no room and do not count
// towards a text's visible-character limit. Anything that is not a well-formed tag (or a
// closing tag without its opening one) is ordinary text.
class RichText {
public:
    struct Style {
        bool hasColor = false;
        Color color;
        float size = 0;
        bool bold = false;
        bool italic = false;
        bool operator==(const Style&) const = default;
    };
    struct Char {
        char32_t codePoint;
        uint16_t style;  // index into the styles
    };

    // Splits text into characters with their styles; styles[0] is the base style.
    static void Parse(std::string_view text, bool richText, const Style& base,
                      std::vector<Char>& chars, std::vector<Style>& styles);
    // A colour by markup value (#RGB, #RRGGBB, #RRGGBBAA or a name); false if it is none.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace platform

#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// A JSON tree whose objects keep their members in insertion order, so that records are written
// with their fields in declaration order.
using JsonValue = nlohmann::ordered_json;

class Json {
public:
    // Parses a whole text; on failure returns false with the parser's message.
    static bool Parse(std::string_view text, JsonValue& out, std::string& error);
    // Compact text without blanks. Bytes that are not valid UTF-8 are written as U+FFFD rather
    // than failing the whole write.
    static std::string Dump(const JsonValue& value);
};

}  // namespace platform

/*
 * Turns the exceptions of nlohmann's parser into a false return with a message, and serializes
 * with an error handler that replaces bad UTF-8.
 */
#include "platform/io/Json.h"

namespace platform {

bool Json::Parse(std::string_view text, JsonValue& out, std::string& error) {
    try {
        out = JsonValue::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        // A failed parse leaves null here.
        out = JsonValue();
        return false;
    }
}

std::string Json::Dump(const JsonValue& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform

/*
 * Appends tokens to one string and places commas with a stack of flags, one per open container,
 * telling whether it already has an element. Keys and values pass through Separate first. Each
 * Begin call needs its matching End, which drops the flag.
 */
#include "platform/io/JsonWriter.h"

#include <charconv>

namespace platform {

void JsonWriter::Separate() {
    // A value after its key needs no comma, because Key already separated the member. In
    // {"a":1,"b":2} the comma comes from Key("b").
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasElements_.empty()) {
        if (hasElements_.back()) out_ += ',';
        hasElements_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    hasElements_.push_back(false);
}

void JsonWriter::EndObject() {
    hasElements_.pop_back();
    out_ += '}';
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    hasElements_.push_back(false);
}

void JsonWriter::EndArray() {
    hasElements_.pop_back();
    out_ += ']';
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    Quoted(name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::Bool(bool v) {
    Separate();
    out_ += v ? "true" : "false";
}

void JsonWriter::Int(int64_t v) {
    Separate();
    // The longest 64-bit integer takes 20 characters, sign included, so the conversion always
    // fits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, result.ptr);
}

void JsonWriter::UInt(uint64_t v) {
    Separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, result.ptr);
}

void JsonWriter::String(std::string_view v) {
    Separate();
    Quoted(v);
}

void JsonWriter::Value(const JsonValue& v) {
    Separate();
    out_ += Json::Dump(v);
}

void JsonWriter::Quoted(std::string_view v) {
    // Plain ASCII goes straight in; anything that needs escaping or UTF-8 checking goes through
    // the library's writer, so that both paths give the same text.
    for (const char c : v) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
            // Dump adds the quotes itself and covers the whole string, so nothing may be appended
            // before this loop finishes.
            out_ += Json::Dump(JsonValue(std::string(v)));
            return;
        }
    }
    out_ += '"';
    out_ += v;
    out_ += '"';
}

}  // namespace platform

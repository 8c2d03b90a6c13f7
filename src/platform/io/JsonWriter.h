#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"

// Writes compact JSON text straight into a string, without building a tree first. Its output is
// the same text Json::Dump gives for the same values.
namespace platform {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the current object.
    void Key(std::string_view name);

    void Bool(bool v);
    void Int(int64_t v);
    void UInt(uint64_t v);
    void String(std::string_view v);
    // A value given as a tree.
    void Value(const JsonValue& v);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

private:
    void Separate();
    void Quoted(std::string_view v);

    std::string out_;
    std::vector<bool> hasElements_;
    bool afterKey_ = false;
};

}  // namespace platform

/*
 * Sets up the writing and reading modes by filling one of two pointers, which then decides what
 * each Field call does.
 */
#include "platform/io/JsonFields.h"

namespace platform {

JsonFields JsonFields::Writer(JsonWriter& writer) {
    JsonFields f;
    f.writer_ = &writer;
    return f;
}

JsonFields JsonFields::Reader(const JsonValue& object) {
    JsonFields f;
    f.source_ = &object;
    return f;
}

void JsonFields::WriteOnly(const char* name, const JsonValue& value) {
    if (!writer_) return;
    writer_->Key(name);
    writer_->Value(value);
}

const JsonValue* JsonFields::Find(const char* name) const {
    if (!source_->is_object()) return nullptr;
    const auto it = source_->find(name);
    return it == source_->end() ? nullptr : &*it;
}

void JsonFields::Fail(const char* name, const std::string& error) {
    // The codec's message brings its own separator: "a" and "[3]: expected an integer" join as
    // "a[3]: expected an integer".
    error_ = name + error;
}

}  // namespace platform

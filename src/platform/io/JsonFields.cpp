#include "platform/io/JsonFields.h"

namespace platform {

JsonFields JsonFields::Writer(JsonValue& object) {
    if (!object.is_object()) object = JsonValue::object();
    JsonFields f;
    f.target_ = &object;
    return f;
}

JsonFields JsonFields::Reader(const JsonValue& object) {
    JsonFields f;
    f.source_ = &object;
    return f;
}

void JsonFields::WriteOnly(const char* name, const JsonValue& value) {
    if (target_ && Ok()) Slot(name) = value;
}

JsonValue& JsonFields::Slot(const char* name) {
    // Members are appended in call order; a record never declares a name twice.
    target_->emplace(name, JsonValue());
    return target_->back();
}

const JsonValue* JsonFields::Find(const char* name) const {
    if (!source_->is_object()) return nullptr;
    const auto it = source_->find(name);
    return it == source_->end() ? nullptr : &*it;
}

void JsonFields::Fail(const char* name, const std::string& error) {
    error_ = name + error;
}

}  // namespace platform

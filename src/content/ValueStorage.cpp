/*
 * Keeps values in a vector for their order and a map from name to vector position for lookup; both
 * must change together, as Clear does.
 */
#include "content/ValueStorage.h"

void ValueStorage::Set(std::string_view name, int32_t value) {
    if (const auto it = index_.find(name); it != index_.end()) {
        entries_[it->second].second = value;
        return;
    }
    // Taken before the append, the size is the new entry's position.
    index_.emplace(std::string(name), entries_.size());
    entries_.emplace_back(std::string(name), value);
}

bool ValueStorage::Contains(std::string_view name) const {
    return index_.find(name) != index_.end();
}

bool ValueStorage::TryGetValue(std::string_view name, int32_t& value) const {
    const auto it = index_.find(name);
    if (it == index_.end()) return false;
    value = entries_[it->second].second;
    return true;
}

void ValueStorage::Clear() {
    entries_.clear();
    index_.clear();
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/TransparentStringHash.h"

// The story's named integer values of one play. Entries are enumerated in the order they were
// first added, which is the order a slot's flag text lists them.
class ValueStorage {
public:
    using Entry = std::pair<std::string, int32_t>;

    // Adds the entry or changes its value (keeping its place in the order).
    void Set(std::string_view name, int32_t value);
    bool Contains(std::string_view name) const;
    // False, leaving value as it was, when the name is absent.
    bool TryGetValue(std::string_view name, int32_t& value) const;
    void Clear();

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    bool operator==(const ValueStorage& o) const { return entries_ == o.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, platform::TransparentStringHash, std::equal_to<>>
        index_;
};

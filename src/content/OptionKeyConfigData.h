#pragma once

#include "content/ConfigKeyType.h"
#include "platform/io/JsonFields.h"

// Which key each of the six story actions is on. The assignment is always a permutation of the
// six keys; the default puts action n on key n.
struct OptionKeyConfigData {
    ConfigKeyType skip = ConfigKeyType::R;
    ConfigKeyType autoPlay = ConfigKeyType::L;
    ConfigKeyType backLog = ConfigKeyType::Y;
    ConfigKeyType menu = ConfigKeyType::X;
    ConfigKeyType quickSave = ConfigKeyType::Minus;
    ConfigKeyType quickLoad = ConfigKeyType::Plus;

    void Fields(platform::JsonFields& f);
    // Every key used exactly once, each a known key.
    bool IsPermutation() const;
    // Falls back to the default assignment when the keys are not a permutation; true if it did.
    bool Repair();
    bool operator==(const OptionKeyConfigData&) const = default;
};

#pragma once

#include "platform/io/JsonFields.h"

// Unlock state of one item of a collection (a glossary entry, a still, a track, ...).
struct Collectible {
    bool isOpen = false;
    // Unlocked but not looked at yet in its menu: drives the menu's new-item mark.
    bool unread = false;

    void Fields(platform::JsonFields& f) {
        f.Field("isOpen", isOpen);
        f.Field("unread", unread);
    }
    bool operator==(const Collectible&) const = default;
};

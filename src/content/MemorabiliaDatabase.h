#pragma once

#include <string>

#include "platform/io/JsonFields.h"

// One memorabilia entry. `Image` (spelled so in the data) is a sprite name.
struct MemorabiliaDatabase {
    std::string title;
    // Shown while the entry is locked (a hint), and once it is unlocked.
    std::string lockSummary;
    std::string unlockSummary;
    std::string Image;

    void Fields(platform::JsonFields& f) {
        f.Field("title", title);
        f.Field("lockSummary", lockSummary);
        f.Field("unlockSummary", unlockSummary);
        f.Field("Image", Image);
    }
};

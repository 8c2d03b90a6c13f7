#pragma once

#include <cstdint>

#include "platform/io/JsonFields.h"

// Reading and text-window options. Speeds and the window's opacity are steps 0..10. The member
// name `clorChange` is kept as stored files spell it.
struct OptionSystemData {
    bool skipMode = false;
    int32_t skipSpeed = 5;
    int32_t autoPlaySpeed = 5;
    int32_t textSpeed = 8;
    int32_t textWindowAlpha = 10;
    // Already-read messages and choices are shown in a colour of their own.
    bool clorChange = true;
    bool automaticSleep = true;

    void Fields(platform::JsonFields& f);
    // Brings every step into 0..10.
    void Clamp();
    bool operator==(const OptionSystemData&) const = default;
};

#pragma once

#include <string>

#include "platform/io/JsonFields.h"

// How one movie is shown: by its asset name, in the wide or the tall size, looping or not.
struct MovieData {
    std::string name;
    bool isWide = false;
    bool isTall = false;
    bool isLoop = false;

    void Fields(platform::JsonFields& f) {
        f.Field("name", name);
        f.Field("isWide", isWide);
        f.Field("isTall", isTall);
        f.Field("isLoop", isLoop);
    }
};

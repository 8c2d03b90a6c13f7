#pragma once

#include <string>

#include "platform/io/JsonFields.h"

// One music-room track: its title and the music's asset name.
struct MusicDatabase {
    std::string title;
    std::string fileName;

    void Fields(platform::JsonFields& f) {
        f.Field("title", title);
        f.Field("fileName", fileName);
    }
};

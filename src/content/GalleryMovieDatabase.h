#pragma once

#include <string>

#include "platform/io/JsonFields.h"

// One gallery movie. Playing a movie named `fileName` in the story unlocks the entry.
struct GalleryMovieDatabase {
    std::string thumbnail;
    std::string fileName;
    std::string summaryText;

    void Fields(platform::JsonFields& f) {
        f.Field("thumbnail", thumbnail);
        f.Field("fileName", fileName);
        f.Field("summaryText", summaryText);
    }
};

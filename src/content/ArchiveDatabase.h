#pragma once

#include <cstdint>
#include <string>

#include "content/ArchiveType.h"
#include "platform/io/JsonFields.h"

// One glossary entry. `image` is a sprite name (for Picture), `audioID` the sound id (for Audio).
struct ArchiveDatabase {
    std::string titleText;
    std::string episodeText;
    std::string detailText;
    ArchiveType archiveType = ArchiveType::NoImage;
    std::string image;
    int32_t audioID = 0;

    void Fields(platform::JsonFields& f) {
        f.Field("titleText", titleText);
        f.Field("episodeText", episodeText);
        f.Field("detailText", detailText);
        f.Field("archiveType", archiveType);
        f.Field("image", image);
        f.Field("audioID", audioID);
    }
};

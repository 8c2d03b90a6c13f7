#pragma once

#include <cstdint>
#include <string>

#include "platform/io/JsonFields.h"

// One episode of the catalogue (index = the episode's number). Pictures are sprite names.
struct EpisodesDatabase {
    std::string episodeTitle;
    // When set, a save slot's episode text is this name, a blank and the title.
    std::string characterName;
    std::string summaryText;
    std::string bgImage;
    std::string clearedBgImage;
    std::string episodeImage;
    // Inclusive range of the episode's text ids; filled at start-up from the label ranges.
    int32_t startTextID = 0;
    int32_t endTextID = 0;

    void Fields(platform::JsonFields& f) {
        f.Field("episodeTitle", episodeTitle);
        f.Field("characterName", characterName);
        f.Field("summaryText", summaryText);
        f.Field("bgImage", bgImage);
        f.Field("clearedBgImage", clearedBgImage);
        f.Field("episodeImage", episodeImage);
        f.Field("startTextID", startTextID);
        f.Field("endTextID", endTextID);
    }
};

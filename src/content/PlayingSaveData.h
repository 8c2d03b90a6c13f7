#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/ValueStorage.h"
#include "platform/io/JsonFields.h"
#include "platform/io/RgbImage.h"

// One save slot, or the play state of the story in progress.
struct PlayingSaveData {
    // The slot's thumbnail, held in memory only; the picture itself lives in the slot's "ssNN"
    // file. The file carries a placeholder reference for it that is never read back.
    std::shared_ptr<platform::RgbImage> screenShotImage;
    // The episode title of the position (with the episode's character name before it, if any).
    std::string episodeText;
    // Moment of saving as a file time: 100-nanosecond ticks since 1601-01-01 00:00 UTC.
    int64_t saveTime = 0;
    // The message at the position, with the player's name put in. Absent until a message has
    // been recorded; the file writes an absent text as an empty one.
    std::optional<std::string> messageText;
    // Text id of that message; loading the slot fast-forwards to it.
    int32_t position = 0;
    // The stored values as text, "name:value," per entry; rebuilt from valueStorage when "ply"
    // is written and parsed back into it when "ply" is read.
    std::string flagSet;
    // The story's stored values; not in the file.
    ValueStorage valueStorage;

    // The one rule for "empty" that the save and load menus use too: a slot is empty when it has
    // no thumbnail or no message text. An empty message text counts as present.
    bool IsEmpty() const { return !screenShotImage || !messageText.has_value(); }

    void Fields(platform::JsonFields& f);

    // "name:value," for each entry in the map's order.
    static std::string MakeFlagSet(const ValueStorage& values);
    // Rebuilds the map from the text. Pieces that are blank are skipped; a piece without ":" or
    // with a value that is not a 32-bit integer is skipped and reported through the return value
    // (the number of pieces skipped); a repeated name keeps its last value.
    static int ParseFlagSet(std::string_view text, ValueStorage& values);
};

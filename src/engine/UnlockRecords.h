#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "content/Collectible.h"

// The unlock records that the story's commands open as the player meets things: memorabilia,
// glossary entries, the swimsuit stills, music tracks and movies. Opening a closed record writes
// the global progress file; an open record is left alone and nothing is written.
class UnlockRecords {
public:
    // Record id - 1 of the memorabilia or of the glossary (the script counts from 1). True when
    // it was closed. std::out_of_range outside the records.
    static bool OpenMemorabilia(int32_t achieveID);
    static bool OpenGlossary(int32_t glossID);
    // Showing one of the five variant stills of the swimsuit scene records it.
    static bool OpenSwimsuit(std::string_view pictureName);
    // Hearing a track opens the first entry of the music catalogue with its file name whose
    // record is closed.
    static bool OpenMusic(std::string_view fileName);
    // A movie of the script starts: every gallery movie with its file name opens, and every
    // place of the movie lists that holds it is marked seen (some of them open a track). Returns
    // whether the movie had been seen before, by the last place that holds it; nothing when no
    // place does.
    static std::optional<bool> SeeMovie(std::string_view fileName);

    // Sets a flag that was clear; true when it was.
    static bool Open(bool& flag);

private:
    static bool OpenRecord(std::vector<Collectible>& records, int32_t id, const char* what);
};

/*
 * Opens unlock records and writes the global progress file when something changed. Open is the
 * shared step: it reports whether the flag was clear, and the callers save on that answer. Script
 * ids are checked and shifted to an index by OpenRecord, while file names are searched in the
 * content catalogue, whose entries match the records by position.
 */
#include "engine/UnlockRecords.h"

#include <array>
#include <stdexcept>
#include <string>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"

namespace {

// The swimsuit scene's variant stills, in the order of their records.
constexpr std::array<std::string_view, GlobalData::SwimsuitNum> kSwimsuitStills{
    "cg_04-03_03", "cg_04-03_07", "cg_04-03_13", "cg_04-03_19", "cg_04-03_23"};

// Places of the movie lists whose first viewing also opens a music track.
struct MovieTrack {
    size_t first, last;  // places of the movie lists, both included
    size_t track;        // music record
};
// Place 22 lies in 20 to 24 and opens music record 19; place 25 opens record 17. Records count
// from 0 here.
constexpr std::array<MovieTrack, 2> kMovieTracks{{{20, 24, 19}, {25, 25, 17}}};

}  // namespace

bool UnlockRecords::Open(bool& flag) {
    if (flag) return false;
    flag = true;
    return true;
}

bool UnlockRecords::OpenRecord(std::vector<Collectible>& records, int32_t id, const char* what) {
    // The test for ids below 1 comes first, so a negative id never reaches the unsigned cast. Id 1
    // is record 0.
    if (id < 1 || static_cast<size_t>(id) > records.size()) {
        throw std::out_of_range(std::string(what) + " " + std::to_string(id) +
                                " is not one of the " + std::to_string(records.size()));
    }
    if (!Open(records[static_cast<size_t>(id - 1)].isOpen)) return false;
    GlobalData::WriteSaveData();
    return true;
}

bool UnlockRecords::OpenMemorabilia(int32_t achieveID) {
    return OpenRecord(GlobalData::Memorabilia(), achieveID, "memorabilia");
}

bool UnlockRecords::OpenGlossary(int32_t glossID) {
    return OpenRecord(GlobalData::Archive(), glossID, "glossary entry");
}

bool UnlockRecords::OpenSwimsuit(std::string_view pictureName) {
    for (size_t i = 0; i < kSwimsuitStills.size(); ++i) {
        if (pictureName == kSwimsuitStills[i] && Open(GlobalData::Swimsuit()[i].isOpen)) {
            GlobalData::WriteSaveData();
            return true;
        }
    }
    return false;
}

bool UnlockRecords::OpenMusic(std::string_view fileName) {
    const std::vector<MusicDatabase>& tracks = ContentsDatabase::MusicDatas();
    std::vector<Collectible>& records = GlobalData::Music();
    // The loop ends with the shorter list, so a track without a record is passed over.
    for (size_t i = 0; i < tracks.size() && i < records.size(); ++i) {
        // An open record does not end the search: when two entries share a file name, the next
        // call opens the second.
        if (tracks[i].fileName == fileName && Open(records[i].isOpen)) {
            GlobalData::WriteSaveData();
            return true;
        }
    }
    return false;
}

std::optional<bool> UnlockRecords::SeeMovie(std::string_view fileName) {
    bool changed = false;
    const std::vector<GalleryMovieDatabase>& gallery = ContentsDatabase::MovieDatas();
    std::vector<Collectible>& movies = GlobalData::Movie();
    for (size_t i = 0; i < gallery.size() && i < movies.size(); ++i) {
        // There is no early exit, because several gallery entries may name the same movie.
        if (gallery[i].fileName == fileName) changed |= Open(movies[i].isOpen);
    }
    std::optional<bool> seenBefore;
    const std::vector<std::string>& places = ContentsDatabase::MovieLists();
    auto& seen = GlobalData::MovieList();
    std::vector<Collectible>& music = GlobalData::Music();
    for (size_t i = 0; i < places.size() && i < seen.size(); ++i) {
        if (places[i] != fileName) continue;
        // Must be read before the flag is set below, or a first viewing would count as seen.
        seenBefore = seen[i];
        // A place already seen opens no track again.
        if (seen[i]) continue;
        seen[i] = true;
        changed = true;
        for (const MovieTrack& t : kMovieTracks) {
            if (i >= t.first && i <= t.last && t.track < music.size()) {
                changed |= Open(music[t.track].isOpen);
            }
        }
    }
    // One write covers the gallery, the places and the tracks together.
    if (changed) GlobalData::WriteSaveData();
    return seenBefore;
}

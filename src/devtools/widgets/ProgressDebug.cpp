/*
 * Opens or resets the player's global progress in one step, then saves it. Both functions change
 * the data in GlobalData first and return the result of WriteSaveData, so a false result means the
 * changes are in memory but were not written.
 */
#include "devtools/widgets/ProgressDebug.h"

#include <vector>

#include "content/Collectible.h"
#include "content/GlobalData.h"
#include "content/Progress.h"

namespace {

// Keeps unread opposite to isOpen: opened items count as read, closed ones as unread.
template <class List>
void SetAll(List& items, bool open) {
    for (Collectible& c : items) {
        c.isOpen = open;
        c.unread = !open;
    }
}

}  // namespace

bool ProgressDebug::DebugAll() {
    SetAll(GlobalData::Archive(), true);
    SetAll(GlobalData::Memorabilia(), true);
    SetAll(GlobalData::Music(), true);
    GlobalData::UnlockMusic() = {true, false};
    SetAll(GlobalData::Movie(), true);
    SetAll(GlobalData::Photo(), true);
    for (Progress& p : GlobalData::Episode())
        p = {true, true, true};
    // Sets isOpen alone, so unread keeps its value, unlike in the lists that go through SetAll.
    for (Collectible& c : GlobalData::Swimsuit())
        c.isOpen = true;
    for (int32_t& n : GlobalData::Notice())
        n = 1;
    GlobalData::FirstStart().isOpen = true;
    for (bool& b : GlobalData::DifStill())
        b = true;
    for (bool& b : GlobalData::MovieList())
        b = true;
    return GlobalData::WriteSaveData();
}

bool ProgressDebug::DebugClr() {
    SetAll(GlobalData::Archive(), false);
    SetAll(GlobalData::Memorabilia(), false);
    SetAll(GlobalData::Music(), false);
    GlobalData::UnlockMusic() = {false, true};
    SetAll(GlobalData::Movie(), false);
    SetAll(GlobalData::Photo(), false);
    for (Progress& p : GlobalData::Episode())
        p = {false, false, false};
    // Must come after the loop that closes every episode, so that the first one ends up open; the
    // check covers an empty list.
    if (!GlobalData::Episode().empty()) GlobalData::Episode()[0].isOpen = true;
    for (Collectible& c : GlobalData::Swimsuit())
        c.isOpen = false;
    for (int32_t& n : GlobalData::Notice())
        n = 0;
    for (bool& b : GlobalData::DifStill())
        b = false;
    for (bool& b : GlobalData::MovieList())
        b = false;
    return GlobalData::WriteSaveData();
}

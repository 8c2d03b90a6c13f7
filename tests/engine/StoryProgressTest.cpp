/*
 * Checks how names from the script act on the saved progress: StoryProgress::Set changes the
 * record a name selects, and EqualJumpTaken decides a jump from stored values or from a notice.
 * The tests prepare and inspect the records through the accessors of GlobalData, which reach the
 * record held in `glb`. Written() tells whether progress was written since it was last asked and
 * clears that answer, so it is called once before the step under test to drop what came earlier.
 */
#include "engine/StoryProgress.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ProgressFixture.h"
#include "content/ScenarioKind.h"
#include "content/ValueStorage.h"

namespace {

using StoryProgressSet = ProgressTest;
using StoryProgressJump = ProgressTest;

// Returns the live record, so assigning through it changes the progress that Set will see. The
// index counts from 0, and 28 is the last one Set accepts.
Progress& Episode(int index) {
    return GlobalData::Episode()[static_cast<size_t>(index)];
}

// Every second episode of the five characters complete.
void CompleteSecondEpisodes() {
    // Episodes 10 to 14 are the condition for "clear_all", which then opens episode 15. All five
    // are needed.
    for (int e = 10; e <= 14; ++e)
        Episode(e).complete = true;
}

// Counts from 0 while the script counts from 1, so the name value 144 belongs to Still(143). at()
// throws for an index beyond the stills.
bool& Still(int index) {
    return GlobalData::Photo().at(static_cast<size_t>(index)).isOpen;
}

}  // namespace

// Each row checks three things that must agree: the return value, the record itself and whether
// progress was written.
TEST_F(StoryProgressSet, EachKindOfNameChangesItsOwnRecordAndOnlyAChangeIsWritten) {
    struct Case {
        const char* name;
        int32_t value;
        // Runs after the reset and before the pending write is dropped, so nothing it does can
        // count as a write by Set.
        std::function<void()> before;  // progress there already
        // Looks the record up when called, because the progress is replaced for each row after
        // this table has been built.
        std::function<bool()> after;   // the record that must have changed (or stayed)
        bool changed;
    };
    auto none = [] {};
    // A still end opens still value - 1 where there is one, and from 102 to 200 also still value -
    // 101. So 102 opens 101 and 1, 153 has only 52 to open, and 200 opens 99, while 201 opens
    // nothing. A notice keeps its first value: after 4, a 9 changes nothing, and a 0 is not
    // recorded as a change.
    const std::vector<Case> cases{
        {"g_ep_open", 3, none, [] { return Episode(3).isOpen; }, true},
        {"g_ep_open", 3, [] { Episode(3).isOpen = true; }, [] { return Episode(3).isOpen; }, false},
        {"g_ep_clear", 4, none, [] { return Episode(4).complete && !Episode(4).isOpen; }, true},
        {"g_ep_readed", 28, none, [] { return Episode(28).readed; }, true},
        // "clear_all" has its own test although "clear" comes first.
        {"g_all_clear_all", 0,
         [] {
             // Four of the five episodes are not enough. The value is 0, so treating the name as a
             // plain "clear" would complete episode 0, which the check below rules out.
             CompleteSecondEpisodes();
             Episode(14).complete = false;
         },
         [] { return !Episode(15).isOpen && !Episode(0).complete; }, false},
        {"g_all_clear_all", 0, CompleteSecondEpisodes, [] { return Episode(15).isOpen; }, true},
        // Written again although the finale was open already.
        {"g_all_clear_all", 0,
         [] {
             CompleteSecondEpisodes();
             Episode(15).isOpen = true;
         },
         [] { return Episode(15).isOpen; }, true},
        {"g_room_music", 0, none, [] { return GlobalData::UnlockMusic().isOpen; }, true},
        {"g_x_stillstart", 5, none, [] { return !Still(4); }, false},
        {"g_photo_stillend", 1, none, [] { return Still(0); }, true},
        {"g_photo_stillend", 144, none, [] { return Still(143) && !Still(42); }, true},
        // 102 to 200 open a second still, 117 and 153 their variant flags.
        {"g_photo_stillend", 102, none, [] { return Still(101) && Still(1); }, true},
        {"g_photo_stillend", 117, none,
         [] { return Still(116) && Still(16) && GlobalData::DifStill()[0]; }, true},
        {"g_photo_stillend", 153, none, [] { return Still(52) && GlobalData::DifStill()[1]; },
         true},  // no still 152
        {"g_photo_stillend", 200, none, [] { return Still(99); }, true},
        {"g_photo_stillend", 201, none, [] { return !Still(100); }, false},
        {"g_photo_stillend", 20, [] { Still(19) = true; }, [] { return Still(19); }, false},
        // A still end wins over a notice name.
        {"g_notice_stillend", 7, none,
         [] { return Still(6) && GlobalData::Notice() == std::array<int32_t, 7>{}; }, true},
        {"g_notice_renno", 4, none, [] { return GlobalData::Notice()[1] == 4; }, true},
        {"g_notice_renno", 0, none, [] { return GlobalData::Notice()[1] == 0; }, false},
        {"g_notice_renno", 9, [] { GlobalData::Notice()[1] = 4; },
         [] { return GlobalData::Notice()[1] == 4; }, false},
        {"g_notice_emberlay_2", 3, none, [] { return GlobalData::Notice()[6] == 3; }, true},
        {"g_something", 1, none, [] { return true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.value));
        // Without this reset a still or episode opened by one row would make a later row see no
        // change.
        glb = GlobalData();  // fresh progress in the registered record
        c.before();
        // Called for its side effect: it clears the write flag before Set runs.
        Written();
        EXPECT_EQ(StoryProgress::Set(c.name, c.value), c.changed);
        EXPECT_TRUE(c.after());
        EXPECT_EQ(Written(), c.changed);
    }
}

// Set has to throw before anything is written. Episodes end at 28, still 0 would lie before the
// first record, and a notice name must end in a known route, so neither a bare "g_notice" nor an
// empty ending is accepted.
TEST_F(StoryProgressSet, NamesThatPointOutsideTheRecordsAreOutOfRange) {
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, int32_t>>{{"g_ep_open", 29},
                                                      {"g_ep_clear", -1},
                                                      {"g_ep_readed", 100},
                                                      {"g_photo_stillend", 0},
                                                      {"g_notice_nowhere", 1},
                                                      {"g_notice_", 1},
                                                      {"g_notice", 1}}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(StoryProgress::Set(name, value), std::out_of_range);
        EXPECT_FALSE(Written());
    }
}

// For an ordinary name the jump adds up every stored value whose name begins with it and compares
// the sum. "n" covers n, n_more and nx, so 2 + 3 - 1 = 4 and comparing with 2 fails, while "n_"
// covers only n_more. A name that matches nothing sums to 0.
TEST_F(StoryProgressJump, AnEqualJumpTestsTheSumOfTheNamesItBeginsOrTheRoutesNotice) {
    ValueStorage storage;
    storage.Set("n", 2);
    storage.Set("n_more", 3);
    storage.Set("nx", -1);
    // Begins with none of the tested names, so it would show up as a wrong sum if the match were
    // too wide.
    storage.Set("other", 9);
    GlobalData::Notice()[3] = 7;  // pellam
    GlobalData::Notice()[5] = 2;  // tidereach
    struct Case {
        const char* name;
        int32_t value;
        bool taken;
    };
    for (const Case& c : std::vector<Case>{
             {"n", 4, true},  // 2 + 3 - 1
             {"n", 2, false},
             {"n_", 3, true},
             {"nx", -1, true},
             {"absent", 0, true},
             {"absent", 1, false},
             {"g_notice_pellam", 7, true},
             {"g_notice_pellam", 0, false},
             {"g_notice_renno", 0, true},
             // The finale's notice counts only while its episode is open.
             {"g_notice_tidereach", 2, false},
         }) {
        SCOPED_TRACE(std::string(c.name) + " == " + std::to_string(c.value));
        EXPECT_EQ(StoryProgress::EqualJumpTaken(c.name, c.value, storage), c.taken);
    }
    // Has to come after the loop, whose last row expects this notice to be ignored while the
    // episode is closed.
    GlobalData::Episode()[static_cast<size_t>(ScenarioKind::Tidereach)].isOpen = true;
    EXPECT_TRUE(StoryProgress::EqualJumpTaken("g_notice_tidereach", 2, storage));
    // An unknown route throws even when compared with 0; it is not taken for a notice that is
    // still unset.
    EXPECT_THROW(StoryProgress::EqualJumpTaken("g_notice_far", 0, storage), std::out_of_range);
    EXPECT_FALSE(Written());
}

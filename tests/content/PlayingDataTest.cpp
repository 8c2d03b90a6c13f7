/*
 * Checks the play-state records: the name:value text of a slot's values, the rule for an empty
 * slot, and what a save does to the shared "ply" file and to the thumbnail file of each slot. The
 * slot tests run in SaveFolderTest's own folder, save through PlayingData::SaveToSlot, and then
 * look at both the slots in memory and the files. Reset() followed by ReadAllSaveData() stands for
 * a restart, so what is seen after it comes from disk alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SaveFolderFixture.h"
#include "support/LogCapture.h"

using PlayingDataRecord = SaveFolderTest;

namespace {

// Tells a replaced file from an untouched one: a new file renamed over the old has another inode
// number, even if its content is the same. A failing stat is reported but does not end the test.
ino_t Inode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_ino;
}

// Derives its fields from seed, so a slot read back can be matched to the call that made it: seed
// 5 gives "message 5", position 105 and the value v = 5. Picture and message are both set, which
// makes the slot count as used.
PlayingSaveData UsedSlot(int seed) {
    PlayingSaveData slot;
    slot.screenShotImage = TestThumbnail(seed);
    slot.episodeText = "Episode " + std::to_string(seed);
    slot.saveTime = 133000000000000000LL + seed;
    slot.messageText = "message " + std::to_string(seed);
    slot.position = 100 + seed;
    slot.valueStorage.Set("v", seed);
    return slot;
}

// Keeps the storage's own order, so comparing the result checks the order of the entries as well
// as their values.
std::vector<std::pair<std::string, int32_t>> Entries(const ValueStorage& values) {
    return {values.begin(), values.end()};
}

}  // namespace

TEST(FlagSet, WritesEntriesInInsertionOrderAndReadsThemBack) {
    ValueStorage values;
    EXPECT_EQ(PlayingSaveData::MakeFlagSet(values), "");
    values.Set("a", 1);
    values.Set("b", -2);
    values.Set("a", 7);  // a change keeps the entry's place
    EXPECT_EQ(PlayingSaveData::MakeFlagSet(values), "a:7,b:-2,");

    ValueStorage back;
    EXPECT_EQ(PlayingSaveData::ParseFlagSet("a:7,b:-2,", back), 0);
    EXPECT_EQ(back, values);
    // back still holds two entries here, so finding it empty afterwards shows that parsing
    // replaces the old content and does not add to it.
    EXPECT_EQ(PlayingSaveData::ParseFlagSet("", back), 0);
    EXPECT_TRUE(back.Empty());
}

TEST(FlagSet, DamagedPiecesAreSkippedNotFatal) {
    struct Case {
        const char* text;
        int skipped;
        std::vector<std::pair<std::string, int32_t>> entries;
    };
    // Blank pieces between commas are passed over without being counted, and spaces around a
    // number are allowed. A piece counts as skipped if it has no colon, no number, a second colon
    // or a number outside int32_t: 99999999999 is refused, while -2147483648, the lowest value, is
    // kept. A repeated name is no error; the later value wins.
    const Case cases[] = {
        {"a:1,, ,\t,b:2,", 0, {{"a", 1}, {"b", 2}}},
        {"a: 3 ,", 0, {{"a", 3}}},
        {"noColon,a:1,", 1, {{"a", 1}}},
        {"a:x,b:2,", 1, {{"b", 2}}},
        {"a:,b:2", 1, {{"b", 2}}},
        {"a:99999999999,b:-2147483648,", 1, {{"b", INT32_MIN}}},
        {"a:1,a:2,", 0, {{"a", 2}}},
        {"a:1:2,", 1, {}},
    };
    for (const Case& c : cases) {
        ValueStorage values;
        // Must be gone after parsing even when pieces are skipped, as in the last case, which ends
        // with no entries at all.
        values.Set("stale", 1);
        EXPECT_EQ(PlayingSaveData::ParseFlagSet(c.text, values), c.skipped) << c.text;
        EXPECT_EQ(Entries(values), c.entries) << c.text;
    }
}

TEST(PlayingSlot, EmptyRuleNeedsBothThumbnailAndMessage) {
    struct Case {
        bool thumbnail;
        std::optional<std::string> message;
        bool empty;
    };
    const Case cases[] = {
        {false, std::nullopt, true}, {true, std::nullopt, true},
        {false, "text", true},       {true, "", false},  // an empty message text counts as present
        {true, "text", false},
    };
    for (const Case& c : cases) {
        PlayingSaveData slot;
        if (c.thumbnail) slot.screenShotImage = TestThumbnail(1);
        slot.messageText = c.message;
        EXPECT_EQ(slot.IsEmpty(), c.empty) << c.thumbnail << " " << c.message.value_or("(absent)");
    }
}

TEST_F(PlayingDataRecord, SavingASlotWritesOnlyItsThumbnail) {
    ASSERT_TRUE(PlayingData::SaveToSlot(0, UsedSlot(0)));
    ASSERT_TRUE(PlayingData::SaveToSlot(42, UsedSlot(42)));
    // Taken after both saves and before the third, so any change seen below was caused by saving
    // slot 5.
    const ino_t ss00 = Inode(Path("ss00"));
    const ino_t ss42 = Inode(Path("ss42"));
    const ino_t plyBefore = Inode(Path("ply"));

    ASSERT_TRUE(PlayingData::SaveToSlot(5, UsedSlot(5)));
    EXPECT_TRUE(platform::File::Exists(Path("ss05")));
    EXPECT_EQ(Inode(Path("ss00")), ss00) << "an unchanged thumbnail is not re-encoded";
    EXPECT_EQ(Inode(Path("ss42")), ss42);
    // "ply" holds the text of all slots together, so saving any one of them replaces it.
    EXPECT_NE(Inode(Path("ply")), plyBefore);
    EXPECT_FALSE(platform::File::Exists(Path("ss01")));

    // Overwriting slot 42 replaces its picture and nothing else.
    ASSERT_TRUE(PlayingData::SaveToSlot(42, UsedSlot(99)));
    EXPECT_NE(Inode(Path("ss42")), ss42);
    EXPECT_EQ(Inode(Path("ss00")), ss00);

    Reset();
    ASSERT_EQ(PlayingData::ReadAllSaveData(), SaveDataIO::ReadResult::Loaded);
    for (const int i : {0, 5, 42}) {
        const PlayingSaveData& slot = PlayingData::SaveDatas()[i];
        // Slot 42 was overwritten with seed 99; the other two slots were saved with their own
        // index as seed.
        const int seed = i == 42 ? 99 : i;
        ASSERT_FALSE(slot.IsEmpty()) << i;
        EXPECT_EQ(slot.messageText, "message " + std::to_string(seed));
        EXPECT_EQ(slot.position, 100 + seed);
        // The stored picture need not give back exact bytes, so a difference of up to 6 passes.
        // TestThumbnail cuts seed * 37 to a byte: for slot 42, 99 * 37 = 3663, and 3663 & 255 =
        // 79.
        EXPECT_NEAR(slot.screenShotImage->Pixel(3, 3)[0], (seed * 37) & 255, 6);
        // Starts at a value no seed has, so a lookup that writes nothing cannot pass for slot 0,
        // whose stored value is 0.
        int32_t v = -1;
        EXPECT_TRUE(slot.valueStorage.TryGetValue("v", v));
        EXPECT_EQ(v, seed);
    }
    EXPECT_TRUE(PlayingData::SaveDatas()[1].IsEmpty());
}

TEST_F(PlayingDataRecord, FailedSaveLeavesTheSlotAndTheFilesAsTheyWere) {
    testsupport::LogCapture log;
    ASSERT_TRUE(PlayingData::SaveToSlot(7, UsedSlot(1)));
    const std::string plyBefore = Text("ply");

    // "ply" cannot be replaced: nothing changes, on disk or in memory.
    ASSERT_TRUE(platform::File::Delete(Path("ply")));
    // A folder standing at the file's path makes the replacement fail whatever rights the test
    // runs with.
    ASSERT_TRUE(platform::File::MakeFolder(Path("ply")));
    EXPECT_FALSE(PlayingData::SaveToSlot(7, UsedSlot(2)));
    // Slot 7 was in use and slot 8 was empty, so both kinds are shown to survive a failed save.
    EXPECT_FALSE(PlayingData::SaveToSlot(8, UsedSlot(3)));
    EXPECT_EQ(PlayingData::SaveDatas()[7].messageText, "message 1");
    EXPECT_TRUE(PlayingData::SaveDatas()[8].IsEmpty());
    EXPECT_FALSE(platform::File::Exists(Path("ss08")));
    EXPECT_FALSE(platform::File::Exists(Path("ss08.tmp")));
    EXPECT_FALSE(log.Errors().empty());
    // rmdir removes only an empty folder, so this also shows that the failed saves put nothing
    // inside it.
    ASSERT_EQ(rmdir(Path("ply").c_str()), 0);
    // Puts the file back in step with the slots in memory; the second half compares "ply" with
    // this same text.
    ASSERT_TRUE(platform::File::WriteAllText(Path("ply"), plyBefore));

    // "ply" is replaced but the thumbnail is not: "ply" is put back to match the old slot.
    ASSERT_TRUE(platform::File::MakeFolder(Path("ss09")));
    EXPECT_FALSE(PlayingData::SaveToSlot(9, UsedSlot(4)));
    EXPECT_TRUE(PlayingData::SaveDatas()[9].IsEmpty());
    EXPECT_EQ(Text("ply"), plyBefore);
    ASSERT_EQ(rmdir(Path("ss09").c_str()), 0);

    // Once the disk is writable again the same save goes through.
    EXPECT_TRUE(PlayingData::SaveToSlot(9, UsedSlot(4)));
    EXPECT_TRUE(platform::File::Exists(Path("ss09")));
}

TEST_F(PlayingDataRecord, ThumbnailFilesExistOnlyForUsedSlots) {
    // A picture without a message is an empty slot: no file is written for it.
    PlayingSaveData noMessage = UsedSlot(3);
    noMessage.messageText.reset();
    ASSERT_TRUE(PlayingData::SaveToSlot(3, std::move(noMessage)));
    EXPECT_FALSE(platform::File::Exists(Path("ss03")));

    // A slot that loses its picture loses its file, so it cannot come back used after a restart.
    ASSERT_TRUE(PlayingData::SaveToSlot(4, UsedSlot(4)));
    ASSERT_TRUE(platform::File::Exists(Path("ss04")));
    // The picture is dropped in memory only, so the file must go when WriteAllSaveData runs.
    PlayingData::SaveDatas()[4].screenShotImage.reset();
    ASSERT_TRUE(PlayingData::WriteAllSaveData());
    EXPECT_FALSE(platform::File::Exists(Path("ss04")));

    // A thumbnail deleted behind the program's back leaves its slot empty after the next start.
    ASSERT_TRUE(PlayingData::SaveToSlot(6, UsedSlot(6)));
    ASSERT_TRUE(platform::File::Delete(Path("ss06")));
    Reset();
    ASSERT_EQ(PlayingData::ReadAllSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_TRUE(PlayingData::SaveDatas()[6].IsEmpty());
    // The message is kept in "ply", apart from the picture, so it is still read; the slot is empty
    // only because its thumbnail is missing.
    EXPECT_EQ(PlayingData::SaveDatas()[6].messageText, "message 6");
}

TEST_F(PlayingDataRecord, SlotTakesACopyOfTheCurrentState) {
    PlayingSaveData& current = PlayingData::CurrentState();
    current.episodeText = "第2章";
    current.messageText = "「待って」";
    current.position = 321;
    current.valueStorage.Set("js_ban_2", 1);
    auto picture = TestThumbnail(8);
    ASSERT_TRUE(PlayingData::SaveToSlot(2, PlayingData::SlotFromCurrentState(picture, 555)));

    // These changes would show up in the slot if it shared its values with the current state.
    current.valueStorage.Set("js_ban_2", 0);
    current.valueStorage.Set("later", 1);
    const PlayingSaveData& slot = PlayingData::SaveDatas()[2];
    // Compares pointers, not pixels: unlike the values, the picture is shared between the slot and
    // the caller.
    EXPECT_EQ(slot.screenShotImage, picture);
    EXPECT_EQ(slot.episodeText, "第2章");
    EXPECT_EQ(slot.messageText, "「待って」");
    EXPECT_EQ(slot.position, 321);
    EXPECT_EQ(slot.saveTime, 555);
    EXPECT_EQ(Entries(slot.valueStorage),
              (std::vector<std::pair<std::string, int32_t>>{{"js_ban_2", 1}}));
    // Slots run from 0 to 99. An index outside them throws, which keeps it apart from the false
    // returned when writing fails.
    EXPECT_THROW(PlayingData::SaveToSlot(100, UsedSlot(0)), std::out_of_range);
    EXPECT_THROW(PlayingData::SaveToSlot(-1, UsedSlot(0)), std::out_of_range);
}

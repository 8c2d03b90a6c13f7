/*
 * Damages one save file at a time and checks that it is set aside under a .bad name, reported once
 * in the log, and that the other records still load. The first three tests save good progress,
 * overwrite one file, call Reset so that values left in memory can't pass for loaded ones, and
 * then read back. The last one puts a folder where a file belongs and checks that saving works
 * again afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveFolderFixture.h"
#include "support/LogCapture.h"

using DamagedFiles = SaveFolderTest;

namespace {

// Progress worth keeping in each of the three files.
void MakeProgress() {
    // The values differ from the defaults (bgmValue 2 against 5, for example), so a check can tell
    // a loaded record from a fresh one.
    EnvironmentData::OptionSoundData().bgmValue = 2;
    GlobalData::SetPlayerName("カナ");
    GlobalData::Photo()[10].isOpen = true;
    PlayingSaveData slot;
    slot.screenShotImage = TestThumbnail(4);
    slot.messageText = "saved line";
    slot.position = 9;
    // This call alone puts slot 4 and its thumbnail ss04 on disk; the other two records need their
    // own WriteSaveData.
    ASSERT_TRUE(PlayingData::SaveToSlot(4, std::move(slot)));
    ASSERT_TRUE(EnvironmentData::WriteSaveData());
    ASSERT_TRUE(GlobalData::WriteSaveData());
}

// Results are dropped because one file is expected to fail; the tests look at the records, files
// and log instead.
void ReadAll() {
    EnvironmentData::ReadSaveData();
    GlobalData::ReadSaveData();
    PlayingData::ReadAllSaveData();
}

}  // namespace

TEST_F(DamagedFiles, ADamagedFileIsSetAsideAndTheRestStillLoads) {
    struct Damage {
        const char* what;
        std::string text;
    };
    // The binary text passes its length, 3 escaped bytes plus 7 letters, because without it the
    // string would end at the leading zero byte and repeat the empty case.
    const Damage damages[] = {
        {"not JSON", "{\"optionSystemData\":{\"skipMode\":tru"},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"binary", std::string("\0\xff\x01garbage", 10)},
    };
    for (const char* name : {"env", "glb", "ply"}) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(name) + ": " + d.what);
            Reset();
            MakeProgress();
            Put(name, d.text);
            Reset();
            testsupport::LogCapture log;
            ReadAll();

            // Kept for recovery, with the error in the log.
            EXPECT_FALSE(platform::File::Exists(Path(name)));
            EXPECT_EQ(Text(std::string(name) + ".bad"), d.text);
            // Exactly one report means the two good files raised none, and the ASSERT makes
            // Errors()[0] valid below.
            ASSERT_EQ(log.Count("cannot be used"), 1);
            EXPECT_NE(log.Errors()[0].find(name), std::string::npos) << log.Errors()[0];

            // The damaged record starts from its defaults; the others load.
            const std::string n = name;
            EXPECT_EQ(EnvironmentData::OptionSoundData().bgmValue, n == "env" ? 5 : 2);
            EXPECT_EQ(GlobalData::PlayerName(), n == "glb" ? "オルレン" : "カナ");
            EXPECT_EQ(GlobalData::Photo()[10].isOpen, n != "glb");
            EXPECT_EQ(PlayingData::SaveDatas()[4].IsEmpty(), n == "ply");
            // The thumbnails of a damaged "ply" go aside with it.
            EXPECT_EQ(platform::File::Exists(Path("ss04")), n != "ply");
            EXPECT_EQ(platform::File::Exists(Path("ss04.bad")), n == "ply");
            // Removed so that the next "ply" round has to produce its own ss04.bad instead of
            // finding this one.
            platform::File::Delete(Path("ss04.bad"));
        }
    }
}

TEST_F(DamagedFiles, AMemberOfTheWrongTypeSetsTheWholeFileAside) {
    struct Case {
        const char* name;
        const char* text;
        const char* path;
    };
    // These texts are well-formed JSON, so only the typed read can refuse them. Paths count from
    // 0: in [1,-5] the bad value is read[1].
    const Case cases[] = {
        {"env", R"({"optionSoundData":{"bgmValue":"loud"}})", "optionSoundData.bgmValue"},
        {"glb", R"({"playerName":"x","read":[1,-5],"length":3})", "read[1]"},
        {"glb", R"({"episode":[{"isOpen":1}]})", "episode[0].isOpen"},
        {"ply", R"({"saveDatas":[{},{"saveTime":"yesterday"}]})", "saveDatas[1].saveTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reset();
        MakeProgress();
        Put(c.name, c.text);
        Reset();
        testsupport::LogCapture log;
        ReadAll();
        EXPECT_EQ(Text(std::string(c.name) + ".bad"), c.text);
        ASSERT_EQ(log.Count("cannot be used"), 1);
        EXPECT_NE(log.Errors()[0].find(c.path), std::string::npos) << log.Errors()[0];
        // Nothing of the partly read file reaches the record.
        if (std::string(c.name) == "glb") {
            // "x" is a valid name and comes before the bad element, so seeing the default shows
            // that good members are dropped too.
            EXPECT_EQ(GlobalData::PlayerName(), "オルレン");
            EXPECT_TRUE(GlobalData::AlreadyRead().empty());
        }
    }
}

TEST_F(DamagedFiles, AThumbnailThatDoesNotDecodeIsSetAside) {
    MakeProgress();
    Put("ss04", "this is not a picture");
    Reset();
    testsupport::LogCapture log;
    // Still Loaded, since the "ply" file itself is good and only the picture is lost.
    ASSERT_EQ(PlayingData::ReadAllSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(Text("ss04.bad"), "this is not a picture");
    EXPECT_EQ(log.Count("ss04"), 1);
    EXPECT_EQ(PlayingData::SaveDatas()[4].messageText, "saved line");
    // The text survived, yet the slot counts as empty without its picture.
    EXPECT_TRUE(PlayingData::SaveDatas()[4].IsEmpty());
}

TEST_F(DamagedFiles, AFolderInPlaceOfASaveFileIsMovedAsideSoSavesWork) {
    ASSERT_TRUE(platform::File::MakeFolder(Path("env")));
    testsupport::LogCapture log;
    EXPECT_EQ(EnvironmentData::ReadSaveData(), SaveDataIO::ReadResult::Damaged);
    EXPECT_TRUE(platform::File::FolderExists(Path("env.bad")));
    EXPECT_EQ(log.Count("cannot be used"), 1);
    // Needs the name "env" free again, which the move to env.bad provides; the read after it
    // proves a real file was written.
    EXPECT_TRUE(EnvironmentData::WriteSaveData());
    EXPECT_EQ(EnvironmentData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
}

/*
 * Holds the save files "env", "glb" and "ply" to an exact text. One test writes untouched records
 * and compares them with the stored fixtures, one reads those fixtures and writes them again, and
 * one sends changed records through writing, reading and a second writing. A change in field
 * order, number format or default values shows up here as a difference in text.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveFolderFixture.h"
#include "platform/io/File.h"

namespace {

// A fixture that cannot be read is reported under its name, but the test goes on, so the
// comparison that uses the text may fail too.
std::string Golden(const std::string& name) {
    std::string text;
    EXPECT_TRUE(
        platform::File::ReadAllText(std::string(ADV_TEST_FIXTURES) + "/saves/fresh/" + name, text))
        << name;
    return text;
}

}  // namespace

using SaveFilesGolden = SaveFolderTest;

TEST_F(SaveFilesGolden, FreshRecordsWriteTheStoredLayoutExactly) {
    ASSERT_TRUE(EnvironmentData::WriteSaveData());
    ASSERT_TRUE(GlobalData::WriteSaveData());
    ASSERT_TRUE(PlayingData::WriteAllSaveData());
    EXPECT_EQ(Text("env"), Golden("env"));
    EXPECT_EQ(Text("glb"), Golden("glb"));
    EXPECT_EQ(Text("ply"), Golden("ply"));
    // A fresh play state has no thumbnails to write.
    EXPECT_FALSE(SaveDataIO::ScreenShotExists(0));
}

TEST_F(SaveFilesGolden, StoredFilesReadIntoTheRecords) {
    // Reading the stored layout and writing it again gives the same text.
    Put("env", Golden("env"));
    Put("glb", Golden("glb"));
    Put("ply", Golden("ply"));
    // The result must be checked, because these files hold the values of fresh records: a read
    // that did nothing would still pass the text comparison below.
    EXPECT_EQ(EnvironmentData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(PlayingData::ReadAllSaveData(), SaveDataIO::ReadResult::Loaded);
    ASSERT_TRUE(EnvironmentData::WriteSaveData());
    ASSERT_TRUE(GlobalData::WriteSaveData());
    ASSERT_TRUE(PlayingData::WriteAllSaveData());
    EXPECT_EQ(Text("env"), Golden("env"));
    EXPECT_EQ(Text("glb"), Golden("glb"));
    EXPECT_EQ(Text("ply"), Golden("ply"));
}

TEST_F(SaveFilesGolden, ChangedRecordsRoundTripExactly) {
    // The accessor gives a reference to the live record, so assigning through sys changes what
    // WriteSaveData writes.
    OptionSystemData& sys = EnvironmentData::OptionSystemData();
    sys = {true, 0, 10, 3, 7, false, false};
    EnvironmentData::OptionSoundData() = {1, 2, 3, 4};
    EnvironmentData::OptionVoiceDatas()[12] = {0, true};
    EnvironmentData::OptionKeyConfigData() = {ConfigKeyType::Plus, ConfigKeyType::Minus,
                                              ConfigKeyType::X,    ConfigKeyType::Y,
                                              ConfigKeyType::L,    ConfigKeyType::R};

    GlobalData::SetPlayerName("ミナト");
    std::vector<bool> bits(200, false);
    // The flags are packed 64 to a word, lowest bit first, and these positions lie at the word
    // edges. Bits 1 and 63 make 2 + 2^63 = 9223372036854775810, bits 64 and 127 make 1 + 2^63 =
    // 9223372036854775809, the third word stays 0, and bit 199 is bit 7 of the fourth word, 128.
    for (const int i : {1, 63, 64, 127, 199}) {
        bits[i] = true;
    }
    GlobalData::AlreadyRead() = bits;
    GlobalData::Archive()[70] = {true, true};
    GlobalData::Episode()[28].readed = true;
    GlobalData::Notice()[6] = -5;
    GlobalData::MovieList()[32] = true;
    GlobalData::Downloads().push_back({"chapter2_bg", 3});

    PlayingSaveData& current = PlayingData::CurrentState();
    current.episodeText = "第1章";
    current.messageText = "「行こう」";
    current.position = 77;
    current.flagSet = "kept:1,";  // the current state's text is written as it stands
    for (int i = 0; i < PlayingData::SaveDataNum; ++i) {
        PlayingSaveData& slot = PlayingData::SaveDatas()[i];
        slot.screenShotImage = TestThumbnail(i);
        slot.episodeText = "Ep " + std::to_string(i);
        slot.saveTime = 133500000000000000LL + i;
        // Slot 3 gets a message that is present but empty. It must come back as an empty text and
        // not as absent, or the slot would count as empty.
        slot.messageText = i == 3 ? "" : "line " + std::to_string(i);
        slot.position = 1000 + i;
        // Only the values are set here. A slot's flagSet text is built from them for the file,
        // unlike that of the current state: slot 2 comes back with "route:2,js_ban_2:-2,".
        slot.valueStorage.Set("route", i);
        slot.valueStorage.Set("js_ban_2", -i);
    }
    ASSERT_TRUE(EnvironmentData::WriteSaveData());
    ASSERT_TRUE(GlobalData::WriteSaveData());
    ASSERT_TRUE(PlayingData::WriteAllSaveData());
    const std::string envText = Text("env");
    const std::string glbText = Text("glb");
    const std::string plyText = Text("ply");
    // The first two words exceed the largest signed 64-bit number and would turn negative if
    // written as signed. The length is stored beside them because four words have room for 256
    // flags, of which 200 are in use.
    EXPECT_NE(glbText.find("\"read\":[9223372036854775810,9223372036854775809,0,"
                           "128],\"length\":200"),
              std::string::npos)
        << glbText.substr(0, 120);

    // Drops the changed records, so the values checked from here on can only come from the files.
    Reset();
    EXPECT_EQ(EnvironmentData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(PlayingData::ReadAllSaveData(), SaveDataIO::ReadResult::Loaded);

    EXPECT_EQ(EnvironmentData::OptionSystemData(),
              (OptionSystemData{true, 0, 10, 3, 7, false, false}));
    EXPECT_EQ(EnvironmentData::OptionKeyConfigData().skip, ConfigKeyType::Plus);
    EXPECT_TRUE(EnvironmentData::OptionVoiceDatas()[12].mute);
    EXPECT_EQ(GlobalData::PlayerName(), "ミナト");
    EXPECT_EQ(GlobalData::AlreadyRead(), bits);
    EXPECT_TRUE(GlobalData::Archive()[70].unread);
    EXPECT_EQ(GlobalData::Notice()[6], -5);
    EXPECT_EQ(GlobalData::Downloads(), (std::vector<Download>{{"chapter2_bg", 3}}));
    EXPECT_TRUE(glb->read.empty()) << "the packed words exist only around the file";

    EXPECT_EQ(PlayingData::CurrentState().flagSet, "kept:1,");
    EXPECT_TRUE(PlayingData::CurrentState().valueStorage.Empty())
        << "the values of an unsaved game do not survive a restart";
    for (int i = 0; i < PlayingData::SaveDataNum; ++i) {
        const PlayingSaveData& slot = PlayingData::SaveDatas()[i];
        ASSERT_FALSE(slot.IsEmpty()) << i;
        EXPECT_EQ(slot.screenShotImage->width, 64);
        // From slot 7 on, i * 37 no longer fits a byte (259 becomes 3), so the expected value is
        // cut as in TestThumbnail. The margin of 6 allows for what encoding the picture changes.
        EXPECT_NEAR(slot.screenShotImage->Pixel(10, 10)[0], (i * 37) & 255, 6) << i;
        EXPECT_EQ(slot.saveTime, 133500000000000000LL + i);
        EXPECT_EQ(slot.flagSet,
                  "route:" + std::to_string(i) + ",js_ban_2:" + std::to_string(-i) + ",");
        int32_t v = 0;
        EXPECT_TRUE(slot.valueStorage.TryGetValue("js_ban_2", v));
        EXPECT_EQ(v, -i);
    }
    EXPECT_EQ(PlayingData::SaveDatas()[3].messageText, std::optional<std::string>(""));

    // Writing once more covers the fields not compared one by one above, such as the sound
    // options, the episodes and the movie list: a value lost in reading would change the text.
    ASSERT_TRUE(EnvironmentData::WriteSaveData());
    ASSERT_TRUE(GlobalData::WriteSaveData());
    ASSERT_TRUE(PlayingData::WriteAllSaveData());
    EXPECT_EQ(Text("env"), envText);
    EXPECT_EQ(Text("glb"), glbText);
    EXPECT_EQ(Text("ply"), plyText);
}

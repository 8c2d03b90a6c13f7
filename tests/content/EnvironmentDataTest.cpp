/*
 * Checks how the saved options in the "env" record become the values that EnvironmentData hands
 * out. Put writes JSON, ReadSaveData loads it, and the static accessors are then compared with the
 * defaults or with corrected values. Odd content still counts as Loaded: steps are moved into
 * range and a bad key assignment is replaced, while an absent file gives NotFound.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveFolderFixture.h"
#include "support/LogCapture.h"

using EnvironmentDataRecord = SaveFolderTest;

TEST_F(EnvironmentDataRecord, FreshOptionsAreTheDefaults) {
    EXPECT_EQ(EnvironmentData::ReadSaveData(), SaveDataIO::ReadResult::NotFound);
    EXPECT_EQ(EnvironmentData::OptionSystemData(), OptionSystemData{});
    EXPECT_EQ(EnvironmentData::OptionSystemData().textSpeed, 8);
    EXPECT_TRUE(EnvironmentData::OptionSystemData().clorChange);
    EXPECT_EQ(EnvironmentData::OptionSoundData().bgmValue, 5);
    EXPECT_EQ(EnvironmentData::OptionVoiceDatas().size(), 13u);
    EXPECT_TRUE(EnvironmentData::OptionKeyConfigData().IsPermutation());
}

TEST_F(EnvironmentDataRecord, StepsAreBroughtIntoRange) {
    // Except for seValue, each number here lies outside 0 to 10, so both ends are met: -3 becomes
    // 0 and 11 becomes 10. 2147483647, the largest 32-bit int, must also end at 10.
    Put("env", R"({"optionSystemData":{"skipSpeed":-3,"autoPlaySpeed":11,"textSpeed":2147483647},)"
               R"("optionSoundData":{"bgmValue":99,"seValue":4},)"
               R"("optionVoiceDatas":[{"volume":-1,"mute":true},{"volume":12}]})");
    ASSERT_EQ(EnvironmentData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    const OptionSystemData& sys = EnvironmentData::OptionSystemData();
    EXPECT_EQ(sys.skipSpeed, 0);
    EXPECT_EQ(sys.autoPlaySpeed, 10);
    EXPECT_EQ(sys.textSpeed, 10);
    EXPECT_EQ(sys.textWindowAlpha, 10) << "missing members keep their values";
    EXPECT_EQ(EnvironmentData::OptionSoundData().bgmValue, 10);
    EXPECT_EQ(EnvironmentData::OptionSoundData().seValue, 4);
    // A short list still gives 13 entries; the missing ones are fresh.
    const auto& voices = EnvironmentData::OptionVoiceDatas();
    EXPECT_EQ(voices[0].volume, 0);
    EXPECT_TRUE(voices[0].mute);
    EXPECT_EQ(voices[1].volume, 10);
    EXPECT_EQ(voices[12], OptionVoiceData{});
}

TEST_F(EnvironmentDataRecord, KeyAssignmentThatIsNotAPermutationFallsBack) {
    struct Case {
        const char* keys;
        bool kept;
    };
    // An assignment is judged after missing members have taken their defaults. Skip starts at 0
    // and autoPlay at 1, so giving both swaps them, while skip 1 alone collides with autoPlay.
    const Case cases[] = {
        {R"({"skip":5,"autoPlay":4,"backLog":3,"menu":2,"quickSave":1,"quickLoad":0})", true},
        {R"({"skip":1,"autoPlay":0})", true},  // the others keep their defaults
        {R"({"skip":1})", false},              // two actions on key L
        {R"({"skip":0,"autoPlay":1,"backLog":2,"menu":3,"quickSave":4,"quickLoad":9})", false},
        {R"({"menu":-1})", false},
    };
    for (const Case& c : cases) {
        Reset();
        // Captured anew for each case, so an error logged for an earlier assignment cannot count
        // against this one.
        testsupport::LogCapture log;
        Put("env", std::string(R"({"optionKeyConfigData":)") + c.keys + "}");
        ASSERT_EQ(EnvironmentData::ReadSaveData(), SaveDataIO::ReadResult::Loaded) << c.keys;
        const OptionKeyConfigData& keys = EnvironmentData::OptionKeyConfigData();
        EXPECT_TRUE(keys.IsPermutation()) << c.keys;
        EXPECT_EQ(keys == OptionKeyConfigData{}, !c.kept || std::string(c.keys).empty()) << c.keys;
        EXPECT_EQ(log.Errors().empty(), c.kept) << c.keys;
    }
}

/*
 * Checks how player progress travels between GlobalData and the "glb" record. The read bits go out
 * as 64-bit words plus a bit count and must come back unchanged, while hand-written records show
 * how counts and array sizes that do not fit are corrected on reading. Tests change progress
 * directly through glb and look at it through GlobalData's static accessors. The last test covers
 * the rule that combines the read bits with a replaceable query about which ids are story texts.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "platform/io/Json.h"

using GlobalDataRecord = SaveFolderTest;

namespace {

// Uses EXPECT because the ASSERT macros return without a value and so cannot be used in a function
// that returns one; after a parse error the caller still gets a value.
platform::JsonValue Parse(const std::string& text) {
    platform::JsonValue json;
    std::string error;
    EXPECT_TRUE(platform::Json::Parse(text, json, error)) << error;
    return json;
}

}  // namespace

TEST_F(GlobalDataRecord, PacksReadBitsIntoWords) {
    struct Case {
        size_t bits;
        std::vector<size_t> set;
        std::vector<uint64_t> words;
    };
    // The word count is bits / 64 + 1, so 0 bits still give one word and 130 bits give three. Bit
    // i sits in word i / 64 at position i % 64: bit 129 is position 1 of word 2, which makes that
    // word 2.
    const Case cases[] = {
        {0, {}, {0}},
        {1, {0}, {1}},
        {63, {62}, {uint64_t{1} << 62}},
        {64, {63}, {uint64_t{1} << 63, 0}},  // a multiple of 64 gets a spare word
        {65, {64}, {0, 1}},
        {130, {0, 129}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        glb->alreadyRead.assign(c.bits, false);
        for (size_t i : c.set)
            glb->alreadyRead[i] = true;
        ASSERT_TRUE(GlobalData::WriteSaveData());
        const platform::JsonValue json = Parse(Text("glb"));
        EXPECT_EQ(json["read"].get<std::vector<uint64_t>>(), c.words) << c.bits;
        EXPECT_EQ(json["length"].get<int>(), static_cast<int>(c.bits));

        // Copied before Reset, so that the loaded bits are compared with what was written and not
        // with the state that Reset leaves.
        std::vector<bool> expected = glb->alreadyRead;
        Reset();
        ASSERT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
        EXPECT_EQ(GlobalData::AlreadyRead(), expected) << c.bits;
    }
}

TEST_F(GlobalDataRecord, ReadBitCountIsKeptWithinTheWordsPresent) {
    struct Case {
        const char* members;
        size_t bits;
    };
    // The count is limited to 0 up to 64 times the number of words: one word cuts 1000 down to 64,
    // and -4 becomes 0. The first words are odd so that bit 0 is set wherever any bits remain.
    const Case cases[] = {
        {R"("read":[1],"length":1000)", 64},
        {R"("read":[1,2],"length":-4)", 0},
        {R"("read":[3],"length":2)", 2},
    };
    for (const Case& c : cases) {
        Reset();
        Put("glb", std::string("{") + c.members + "}");
        ASSERT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded) << c.members;
        EXPECT_EQ(GlobalData::AlreadyRead().size(), c.bits) << c.members;
        if (c.bits > 0) {
            EXPECT_TRUE(GlobalData::AlreadyRead()[0]);
        }
    }
    // Without words the bits stay as they were.
    Reset();
    // Ten set bits differ from both an empty list and the 50 bits that the record claims, so
    // either result would show.
    glb->alreadyRead.assign(10, true);
    Put("glb", R"({"read":[],"length":50})");
    ASSERT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    EXPECT_EQ(GlobalData::AlreadyRead(), std::vector<bool>(10, true));
}

TEST_F(GlobalDataRecord, AFreshProgressHasEveryGlossaryEntryUnread) {
    ASSERT_EQ(GlobalData::Archive().size(), 71u);
    for (const Collectible& c : GlobalData::Archive())
        EXPECT_EQ(c, (Collectible{false, true}));
    // The other collections start with both flags cleared.
    EXPECT_EQ(GlobalData::Memorabilia()[0], Collectible{});
    EXPECT_EQ(GlobalData::Music()[0], Collectible{});
}

TEST_F(GlobalDataRecord, ArraysAreBroughtToTheirSizesKeepingWhatFits) {
    // Written with 70 glossary entries (the last one open), 3 notice values and no read bits.
    platform::JsonValue json = platform::JsonValue::object();
    json["archive"] = platform::JsonValue::array();
    for (int i = 0; i < 70; ++i)
        json["archive"].push_back({{"isOpen", i == 69}, {"unread", false}});
    json["photo"] = platform::JsonValue::array();
    for (int i = 0; i < 150; ++i)
        json["photo"].push_back({{"isOpen", true}});
    json["notice"] = {4, 5, 6};
    json["difStill"] = {true, true, true, true};
    Put("glb", platform::Json::Dump(json));

    ASSERT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    ASSERT_EQ(GlobalData::Archive().size(), 71u);
    EXPECT_TRUE(GlobalData::Archive()[69].isOpen);
    // An entry added to fill up a short saved list has both flags cleared, unlike the entries of a
    // fresh progress, which start as unread.
    EXPECT_EQ(GlobalData::Archive()[70], Collectible{}) << "the new entry is fresh";
    ASSERT_EQ(GlobalData::Photo().size(), 144u) << "entries beyond the catalogue are dropped";
    EXPECT_TRUE(GlobalData::Photo()[143].isOpen);
    EXPECT_EQ(GlobalData::Notice()[0], 4);
    EXPECT_EQ(GlobalData::Notice()[2], 6);
    EXPECT_EQ(GlobalData::Notice()[6], 0);
    EXPECT_TRUE(GlobalData::DifStill()[1]);
    EXPECT_EQ(GlobalData::Memorabilia().size(), 60u);
    EXPECT_EQ(GlobalData::Episode().size(), 29u);
    EXPECT_EQ(GlobalData::PlayerName(), GlobalData::DefaultPlayerName)
        << "missing keeps the start value";
}

TEST_F(GlobalDataRecord, StoryTextsAreReadOnlyWhenMarked) {
    glb->alreadyRead.assign(11, false);
    // With no query of the script's texts, no id is known as a story text: all count as read.
    EXPECT_TRUE(GlobalData::IsAlreadyRead(6));
    EXPECT_TRUE(GlobalData::IsAlreadyRead(500));

    // Ids that no script command uses count as read, even unmarked.
    GlobalData::SetEntryTextIdQuery([](int id) { return id != 6 && id != 500; });
    GlobalData::SetAlreadyRead(5);
    EXPECT_TRUE(GlobalData::IsAlreadyRead(6));
    // 500 lies far beyond the 11 bits but does not throw, because the query rules it out before
    // the bits are consulted.
    EXPECT_TRUE(GlobalData::IsAlreadyRead(500));
    // The query accepts 11, so the bits are looked up, and with 11 of them the last valid id is
    // 10.
    EXPECT_THROW(GlobalData::IsAlreadyRead(11), std::out_of_range);
    // A story text is read only once marked.
    GlobalData::SetEntryTextIdQuery([](int) { return true; });
    EXPECT_TRUE(GlobalData::IsAlreadyRead(5));
    EXPECT_FALSE(GlobalData::IsAlreadyRead(7));
    // The query is held by GlobalData and would outlast this test. Clearing it also shows that the
    // range checks in SetAlreadyRead below do not depend on it.
    GlobalData::SetEntryTextIdQuery(nullptr);

    EXPECT_THROW(GlobalData::SetAlreadyRead(11), std::out_of_range);
    EXPECT_THROW(GlobalData::SetAlreadyRead(-1), std::out_of_range);
    EXPECT_FALSE(platform::File::Exists(Path("glb"))) << "marking does not write the file";
}

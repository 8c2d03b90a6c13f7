#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ScriptFixtures.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"

using Tellmark::Decoder::TextTableReader;
using Tellmark::Decoder::Sk2::BinReader;
using Bytes = ScriptFixtures::Bytes;
using Lines = std::vector<std::string>;

TEST(ScriptReader, DecodesArgumentsInStreamOrderWithTheirConversions) {
    struct Case {
        Bytes body;
        Lines expected;
    };
    const Case cases[] = {
        {{0x08, 0x05, 0x00, 0x03, 0x7F}, {"ComJump labelID=5 storageID=0 compare=Equal value=-1"}},
        // A comparison the reader does not know jumps unconditionally.
        {{0x08, 0x05, 0x02, 0x07, 0x00}, {"ComJump labelID=5 storageID=2 compare=None value=0"}},
        {{0x09, 0x09}, {"ComMask pattern=Undefined"}},
        {{0x09, 0x05}, {"ComMask pattern=Black"}},
        {{0x0E, 0x03}, {"ComMonoHAlign align=Left"}},
        {{0x0E, 0x02}, {"ComMonoHAlign align=Right"}},
        {{0x0E, 0x01}, {"ComMonoHAlign align=Center"}},
        {{0x27, 0x40, 0x1E, 0x03}, {"ArgMoveX value=-64 frame=30 anim=Slow"}},
        {{0x2D, 0x64, 0x0A, 0x04}, {"ArgScale value=-28 frame=10 anim=Undefined"}},
        {{0x22, 0x02}, {"ArgEffect effect=Sepia"}},
        {{0x22, 0x04}, {"ArgEffect effect=None"}},
        // Layer and eye-and-mouth mode pass as read.
        {{0x2E, 0x7F}, {"ArgSetZ z=Front"}},
        {{0x2E, 0x05}, {"ArgSetZ z=5"}},
        {{0x44, 0x09}, {"ArgEmo emotion=KeepEyesClose+KeepTalking"}},
        {{0x44, 0x20}, {"ArgEmo emotion=32"}},
        // Two signed arguments before two unsigned ones.
        {{0x3B, 0x7E, 0x05, 0x2A, 0x03}, {"ComSelectMsgLove who=-2 value=5 textID=42 labelID=3"}},
        {{0x35, 0x81, 0x00, 0x02, 0x78}, {"ComTimedSelectMsg textID=128 labelID=2 delay=120"}},
        {{0x2C, 0x01, 0x7F, 0x40}, {"ArgRgb r=1 g=-1 b=-64"}},
        // Codes without meaning are consumed alone, the next opcode follows.
        {{0x00, 0x0B}, {"None", "ComMonologue"}},
        {{0x49, 0x0B}, {"Unknown(73)", "ComMonologue"}},
        {{0x80, 0x80, 0x80, 0x80, 0x0B}, {"Unknown(-2147483648)", "ComMonologue"}},
        // An argument cut off by the end of the body.
        {{0x0B, 0x08, 0x05}, {"ComMonologue", "ComJump", "error at 1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptFixtures::DecodeBody(c.body), c.expected) << c.expected.front();
    }
}

TEST(ScriptReader, NextReportsTheEndWithoutDelivering) {
    EXPECT_TRUE(ScriptFixtures::DecodeBody({}).empty());

    BinReader reader;
    ASSERT_TRUE(reader.Ready(ScriptFixtures::ScriptFile({{0x00}})));
    // No receiver is needed to learn that nothing is left.
    reader.ptr = 1;
    EXPECT_FALSE(reader.Next());
    reader.ResetPosition();
    EXPECT_THROW(reader.Next(), std::logic_error);
}

namespace {

// 128 plain characters, then one of three bytes and one of four bytes in UTF-8.
std::string CharTable() {
    std::string table;
    for (int i = 0; i < 128; ++i)
        table += static_cast<char>('!' + i % 90);
    table += "字";
    table += "\xF0\x9F\x8E\x8C";  // U+1F38C, outside the basic plane
    return table;
}

}  // namespace

TEST(ScriptTextTable, ReadsTextsByOneBasedId) {
    TextTableReader table;
    const Bytes file = ScriptFixtures::TextFile({
        {0x01, 0x02},  // id 1
        {},            // id 2: empty
        {0x00},        // id 3: a line feed
        // id 4: table characters 128 and 129 (stream values 129 and 130) around a line feed
        {0x81, 0x01, 0x00, 0x81, 0x02},
    });
    ASSERT_TRUE(table.Ready(file, CharTable()));
    EXPECT_EQ(table.Length(), 4);
    const std::optional<std::string> cases[] = {
        std::nullopt,
        std::string("!\""),
        std::string(""),
        std::string("\n"),
        std::string("字\n\xF0\x9F\x8E\x8C"),
    };
    for (int id = 0; id <= 4; ++id)
        EXPECT_EQ(table.GetText(id), cases[id]) << "id " << id;
    // Below 1 there is no text at all, which is not the empty text.
    EXPECT_FALSE(table.GetText(-3).has_value());
    EXPECT_TRUE(table.GetText(2).has_value());
    EXPECT_THROW(table.GetText(5), std::out_of_range);
}

TEST(ScriptTextTable, BadIndicesRaiseOutOfRange) {
    TextTableReader table;
    ASSERT_TRUE(table.Ready(ScriptFixtures::TextFile({{0x03}, {0x83}}), "ab"));
    // Index 3 is the third character of a two-character table.
    EXPECT_THROW(table.GetText(1), std::out_of_range);
    // A character whose bytes run past the end of the body.
    EXPECT_THROW(table.GetText(2), std::out_of_range);
}

TEST(ScriptTextTable, ACharacterRunningPastItsEntryIsReadWhole) {
    TextTableReader table;
    // Entry 1 holds one byte, 0x80, whose continuation is the first byte of entry 2.
    ASSERT_TRUE(table.Ready(ScriptFixtures::TextFile({{0x80}, {0x02, 0x01}}), "ab"));
    EXPECT_EQ(table.GetText(1), "b");
    EXPECT_EQ(table.GetText(2), "ba");
}

TEST(ScriptTextTable, TheContainerCheckAloneKeepsTheCharacterTable) {
    TextTableReader table;
    ASSERT_TRUE(table.Ready(ScriptFixtures::TextFile({{0x01}}), "x"));
    ASSERT_TRUE(table.Ready(ScriptFixtures::TextFile({{0x01, 0x01}})));
    EXPECT_EQ(table.GetText(1), "xx");
    EXPECT_FALSE(table.Ready(ScriptFixtures::ScriptFile({{0x01}})));
    EXPECT_EQ(table.CharTable(), "x");
}

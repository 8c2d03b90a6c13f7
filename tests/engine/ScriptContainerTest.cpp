/*
 * Tests the binary layer below the commands: variable-length integers, the container header with
 * its entry table, and how the readers behave on damaged files. Integers are checked on fixed
 * bytes first and then through the writer and back, since the entry table is built from them.
 * Header tests take a valid container and change or cut single places in it. The last test runs
 * whole compiled scenarios through ReadAll after cutting them or flipping their bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/ScriptFixtures.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "engine/script/base/MultiBytesReader.h"
#include "engine/script/compiler/VarIntWriter.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"

using Tellmark::Base::MultiBytesReader;
using Tellmark::Decoder::TextTableReader;
using Tellmark::Decoder::Sk2::BinReader;
using Tellmark::Tools::VarIntWriter;
using Bytes = std::vector<uint8_t>;

namespace {

// One encoded integer, the value it must give, and the read position expected afterwards, which
// can be less than the number of bytes supplied.
struct VarIntCase {
    Bytes bytes;
    int32_t value;
    int32_t consumed;
};

}  // namespace

// Each byte carries seven bits, high group first, and its top bit says that another byte follows.
// So 0x81 0x00 is 1 * 128 + 0 = 128, and four bytes reach at most 2^28 - 1 = 268435455. A fourth
// byte that still has the top bit set gives ErrorValue and does not throw.
TEST(ScriptVarInt, UnsignedReadsBigEndianGroups) {
    const VarIntCase cases[] = {
        {{0x7F}, 127, 1},
        {{0x81, 0x00}, 128, 2},
        {{0x81, 0x80, 0x00}, 16384, 3},
        {{0xFF, 0xFF, 0xFF, 0x7F}, 268435455, 4},
        {{0x80, 0x80, 0x80, 0x80}, MultiBytesReader::ErrorValue, 4},
        // The fourth byte ends the integer whatever follows.
        {{0x80, 0x80, 0x80, 0x80, 0x05}, MultiBytesReader::ErrorValue, 4},
    };
    for (const auto& c : cases) {
        MultiBytesReader r;
        r.Ready(c.bytes);
        EXPECT_EQ(r.ReadUnsigned(), c.value) << "first byte " << int(c.bytes[0]);
        EXPECT_EQ(r.ptr, c.consumed);
    }
}

// The sign is the highest of the 7, 14, 21 or 28 payload bits, so the length matters. 0x40 alone
// is 64 - 128 = -64, while 0x80 0x40 has 14 bits with the top one clear and stays 64.
TEST(ScriptVarInt, SignedReadsTwosComplementOfItsOwnWidth) {
    const VarIntCase cases[] = {
        {{0x3F}, 63, 1},
        {{0x40}, -64, 1},
        {{0x7F}, -1, 1},
        {{0x80, 0x40}, 64, 2},
        {{0xC0, 0x00}, -8192, 2},
        {{0xFF, 0x7F}, -1, 2},
        {{0xBF, 0xFF, 0xFF, 0x7F}, 134217727, 4},
        {{0xC0, 0x80, 0x80, 0x00}, -134217728, 4},
        {{0xFF, 0xFF, 0xFF, 0xFF}, MultiBytesReader::ErrorValue, 4},
    };
    for (const auto& c : cases) {
        MultiBytesReader r;
        r.Ready(c.bytes);
        EXPECT_EQ(r.ReadSigned(), c.value) << "first byte " << int(c.bytes[0]);
        EXPECT_EQ(r.ptr, c.consumed);
    }
}

TEST(ScriptVarInt, ReadingPastTheEndRaisesOutOfRangeAndMovesPastIt) {
    MultiBytesReader r;
    r.Ready({0x81});
    EXPECT_THROW(r.ReadUnsigned(), std::out_of_range);
    // The position counts the failed read as well: it is 2 although there is only one byte.
    EXPECT_EQ(r.ptr, 2);
    MultiBytesReader empty;
    empty.Ready({});
    EXPECT_THROW(empty.ReadSigned(), std::out_of_range);
}

// A positive number whose top payload bit would be read as a sign needs a longer form: 63 fits in
// one byte, but 64 takes two, because 0x40 alone means -64.
TEST(ScriptVarInt, WriterUsesTheShortestFormAndReadsBack) {
    struct Case {
        int32_t value;
        bool isSigned;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, false, {0x00}},
        {127, false, {0x7F}},
        {128, false, {0x81, 0x00}},
        {268435455, false, {0xFF, 0xFF, 0xFF, 0x7F}},
        {63, true, {0x3F}},
        {64, true, {0x80, 0x40}},
        {-64, true, {0x40}},
        {-65, true, {0xFF, 0x3F}},
        {-1, true, {0x7F}},
        {8191, true, {0xBF, 0x7F}},
        {8192, true, {0x80, 0xC0, 0x00}},
        {-8192, true, {0xC0, 0x00}},
        {134217727, true, {0xBF, 0xFF, 0xFF, 0x7F}},
        {-134217728, true, {0xC0, 0x80, 0x80, 0x00}},
    };
    for (const auto& c : cases) {
        Bytes out;
        c.isSigned ? VarIntWriter::AppendSigned(out, c.value)
                   : VarIntWriter::AppendUnsigned(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
        MultiBytesReader r;
        r.Ready(out);
        EXPECT_EQ(c.isSigned ? r.ReadSigned() : r.ReadUnsigned(), c.value);
    }
    Bytes out;
    // 134217728 is 2^27, one more than 28 signed bits can hold. The writer throws instead of
    // cutting the number short.
    EXPECT_THROW(VarIntWriter::AppendSigned(out, 134217728), std::out_of_range);
    EXPECT_THROW(VarIntWriter::AppendUnsigned(out, -1), std::out_of_range);
}

TEST(ScriptContainer, EntriesCountFromTheStartOfTheBody) {
    BinReader r;
    ASSERT_TRUE(r.Ready(ScriptFixtures::ScriptFile({{0x02, 0x05}, {}, {0x1B, 0x1E, 0x0C}}, 7, 90)));
    EXPECT_EQ(r.Version, 7);
    EXPECT_EQ(r.CreationTime, BinReader::Minutes{BinReader::Epoch} + std::chrono::minutes{90});
    ASSERT_EQ(r.Length(), 3);
    EXPECT_EQ(r.table[0], (std::array<int32_t, 2>{0, 2}));
    // An empty entry keeps its place in the table with length 0, so the entry after it starts at
    // the same offset, 2.
    EXPECT_EQ(r.table[1], (std::array<int32_t, 2>{2, 0}));
    EXPECT_EQ(r.table[2], (std::array<int32_t, 2>{2, 3}));
    EXPECT_EQ(r.ptr, 0);
    // Only the body is kept, 2 + 0 + 3 bytes, which is why offsets and ptr start from 0 and not
    // from the header size.
    EXPECT_EQ(r.data.size(), 5u);
    EXPECT_EQ(r.data[0], 0x02);
    r.Jump(2);
    EXPECT_EQ(r.ptr, 2);
    // Valid entries are 0 to 2, so this is the first index past the end.
    EXPECT_THROW(r.Jump(3), std::out_of_range);
    EXPECT_THROW(r.Jump(-1), std::out_of_range);
}

TEST(ScriptContainer, ZeroEntriesWithABodyAreAccepted) {
    // Header: magic, version, time, header size 21, count 0, marker; then a body of two bytes.
    const Bytes file = {0x18, 0x22, 0x03, 0x0A, 1,    0,    0,    0,    0,    0,    0,   0,
                        21,   0,    0,    0,    0x00, 0x00, 0x2B, 0x01, 0x05, 0x1D, 0x1D};
    BinReader r;
    ASSERT_TRUE(r.Ready(file));
    // No entry covers the two body bytes, yet they are kept. The header size of 21 is 16 fixed
    // bytes, one for the count and four for the marker.
    EXPECT_EQ(r.Length(), 0);
    EXPECT_EQ(r.data.size(), 2u);
}

TEST(ScriptContainer, DamagedHeadersAreRejectedWithoutRaising) {
    const Bytes good = ScriptFixtures::ScriptFile({{0x02, 0x05}, {0x1B, 0x1E}});
    // Header size sits at 12..15, the table (count 2, lengths 2 and 2) at 16..18, the marker at
    // 19..22 and the body from 23.
    ASSERT_EQ(good[12], 23);

    struct Case {
        const char* what;
        Bytes file;
    };
    std::vector<Case> cases;
    // Returns a copy of the good file with a single byte changed, so each case has exactly one
    // fault.
    auto with = [&](size_t at, uint8_t value) {
        Bytes f = good;
        f[at] = value;
        return f;
    };
    cases.push_back({"wrong magic", with(2, 0x04)});
    cases.push_back({"wrong table-end marker", with(20, 0x2C)});
    cases.push_back({"marker ends one byte before the header size", with(12, 24)});
    cases.push_back({"header size inside the marker", with(12, 22)});
    // Byte 15 is the highest byte of the little-endian header size, so 0x80 sets its sign bit.
    cases.push_back({"negative header size", with(15, 0x80)});
    cases.push_back(
        {"text magic on a script", ScriptFixtures::TextFile({{0x02, 0x05}, {0x1B, 0x1E}})});
    // A count that promises more lengths than the file holds runs into the end of the file.
    cases.push_back({"over-long entry count", with(16, 0xFF)});
    // Stops before 23, where the header would be complete and only the body missing.
    for (size_t cut = 0; cut < 23; ++cut) {
        cases.push_back({"file cut inside its header", Bytes(good.begin(), good.begin() + cut)});
    }
    for (const auto& c : cases) {
        BinReader r;
        EXPECT_FALSE(r.Ready(c.file)) << c.what << " (" << c.file.size() << " bytes)";
        EXPECT_EQ(r.Length(), 0) << c.what;
        // Nothing is readable after a rejected file.
        EXPECT_FALSE(r.Next()) << c.what;
    }
}

TEST(ScriptContainer, EachReaderChecksItsOwnMarkers) {
    const Bytes text = ScriptFixtures::TextFile({{0x01}});
    const Bytes script = ScriptFixtures::ScriptFile({{0x01}});
    BinReader asScript;
    TextTableReader asText;
    EXPECT_FALSE(asScript.Ready(text));
    EXPECT_FALSE(asText.Ready(script));
    EXPECT_TRUE(asText.Ready(text));
    EXPECT_EQ(Bytes(text.begin(), text.begin() + 4), (Bytes{'T', 'T', 'X', 'T'}));
}

namespace {

// Reads everything a file offers, the way the player would: every command until the end, every
// text. Errors of single commands or texts are expected; anything else (a crash, a hang, memory
// out of bounds under the sanitizers) is the fault this looks for.
void ReadAll(const Bytes& script, const Bytes& text, const std::string& charTable) {
    BinReader reader;
    if (reader.Ready(script)) {
        ScriptCommandBuffer buffer([&reader] { return reader.Next(); });
        reader.Receiver = &buffer;
        // Every label is visited, so code behind a jump or a damaged opcode is still reached from
        // the next label.
        for (size_t label = 0; label < reader.table.size(); ++label) {
            reader.Jump(static_cast<int32_t>(label));
            // Drops what the previous label left pending, which would otherwise be returned as the
            // first command of this one.
            buffer.Clear();
            // Errors are swallowed and fetching goes on, so the limit is what ends the loop if
            // None never comes.
            for (int guard = 0; guard < 10000; ++guard) {
                try {
                    if (buffer.Fetch()->Type() == ScriptCommandBuffer::CommandType::None) break;
                    buffer.Consume();
                } catch (const std::exception&) {
                }
            }
        }
    }
    TextTableReader table;
    if (table.Ready(text, charTable)) {
        // Texts count from 1, so the loop starts at 0 to try an id below the range as well. Only
        // out_of_range is expected; any other exception fails the test.
        for (int32_t id = 0; id <= table.Length(); ++id) {
            try {
                table.GetText(id);
            } catch (const std::out_of_range&) {
            }
        }
    }
}

}  // namespace

TEST(ScriptContainer, DamagedFilesAreReadWithoutHarm) {
    const auto s = ScriptFixtures::Compile(
        "*a\nbg 1 frame=20 pos=3,-4\n[n] voice=1,2 \"台詞\\nです\"\neffect E p=1 q=\"字\"\n"
        "*b\nselect\nchoice \"x\" a who=-1 value=2\nendselect\nop ArgRgb 1 2 3\njump a\n");
    for (size_t cut = 0; cut < s.script.size(); ++cut) {
        // Both files are cut at the same length, and the text is left whole once the cut passes
        // its end.
        ReadAll(Bytes(s.script.begin(), s.script.begin() + cut),
                Bytes(s.text.begin(), s.text.begin() + std::min(cut, s.text.size())), s.charTable);
    }
    for (size_t at = 0; at < std::max(s.script.size(), s.text.size()); ++at) {
        // The three masks change the lowest bit, the bit that continues an integer, and the whole
        // byte.
        for (const uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes script = s.script;
            Bytes text = s.text;
            if (at < script.size()) script[at] ^= flip;
            if (at < text.size()) text[at] ^= flip;
            ReadAll(script, text, s.charTable);
        }
    }
    // A text entry that promises far more bytes than the file holds is read to the end of the
    // file and refused there.
    const Bytes huge = {'T', 'T', 'X', 'T',  1,    0,    0,    0,    0,   0,   0,   0,   25,
                        0,   0,   0,   0x01, 0xFF, 0xFF, 0xFF, 0x7F, 'T', 'E', 'N', 'D', 0x01};
    TextTableReader table;
    // Ready accepts the file because an entry's length is not compared with the body; the error
    // comes only when the text is read.
    ASSERT_TRUE(table.Ready(huge, "a"));
    EXPECT_EQ(table.table[0][1], 268435455);
    EXPECT_THROW(table.GetText(1), std::out_of_range);
}

/*
 * Checks the scenario compiler, the dumper and the decoder against one another. Source text is
 * compiled in memory or by the built command-line tools, then read back as a dump, as id list
 * files or as raw bytes. Fixtures and their expected dumps come from one source folder, while
 * whatever a test writes goes into a temporary folder. Tables of one-line cases pin the number
 * encoding and the wording and position of errors.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ScriptFixtures.h"
#include "engine/script/compiler/ContentFiles.h"
#include "engine/script/compiler/OpcodeTable.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "engine/script/compiler/ScriptDumper.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"
#include "support/TempFolder.h"

using Tellmark::Decoder::TextTableReader;
using Tellmark::Decoder::Sk2::BinReader;
using Tellmark::Tools::CompiledScenario;
using Tellmark::Tools::ContentFiles;
using Tellmark::Tools::OpcodeTable;
using Tellmark::Tools::ScenarioCompiler;
using Tellmark::Tools::ScriptDumper;
using IdList = ContentFiles::IdList;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(ADV_TEST_FIXTURES) / "scripts";

// Reports each compile error as a test failure and then throws, because a fatal assertion cannot
// be used in a function that returns a value. The exception ends the calling test, so callers use
// the result without a check.
CompiledScenario CompileFixture(const char* name) {
    ScenarioCompiler compiler;
    EXPECT_TRUE(compiler.AddSourceFile(kFixtures / name));
    auto result = compiler.Compile();
    if (!result) {
        for (const auto& e : compiler.Errors())
            ADD_FAILURE() << e.ToString();
        throw std::runtime_error("fixture does not compile");
    }
    return std::move(*result);
}

// Throws on a missing file, so that it cannot pass for an empty expected dump.
std::string ReadFixture(const char* name) {
    const auto text = ContentFiles::ReadText(kFixtures / name);
    if (!text) throw std::runtime_error(std::string("missing fixture ") + name);
    return *text;
}

// Runs the command through the shell and returns its standard output; error output arrives only if
// the command itself redirects it. The status is what pclose gives, not a plain exit code (exit
// code 1 shows as 256 on Linux), so callers should test it only for zero. It is -1 when the pipe
// cannot be opened.
std::string RunCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    size_t n = 0;
    // Only the n bytes just read are appended, since the last block is usually shorter than the
    // buffer.
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    status = ::pclose(pipe);
    return out;
}

}  // namespace

TEST(ScenarioRoundTrip, EveryOpcodeReadsBackAsWritten) {
    const CompiledScenario scenario = CompileFixture("every_opcode.sks");
    const std::string dump = ScriptFixtures::Dump(scenario);
    EXPECT_EQ(dump, ReadFixture("every_opcode.dump"));
    // The fixture must keep covering the whole opcode set.
    for (int32_t code = 1; code <= Tellmark::Base::Sk2::LastComArg; ++code) {
        // Each value from 1 to LastComArg needs a table entry, so a new opcode fails here until
        // both the table and the fixture have it.
        const auto* op = OpcodeTable::Find(static_cast<Tellmark::Base::Sk2::ComArg>(code));
        ASSERT_NE(op, nullptr) << code;
        EXPECT_EQ(static_cast<int32_t>(op->code), code);
        const std::string name(op->name);
        // The name must stand as a whole word, between a space and a space or line end. Otherwise
        // an opcode whose name begins another's would count as covered through the longer one.
        const bool listed = dump.find(" " + name + "\n") != std::string::npos ||
                            dump.find(" " + name + " ") != std::string::npos;
        EXPECT_TRUE(listed) << name;
    }
}

TEST(ScenarioRoundTrip, TheToolsCompileAndListAFolder) {
    const std::filesystem::path tools = std::filesystem::path(ADV_BUILD_DIR) / "tools";
    ASSERT_TRUE(std::filesystem::exists(tools / "skc") && std::filesystem::exists(tools / "skdump"))
        << "skc and skdump are built with every configuration, expected in " << tools;
    const testsupport::TempFolder folder;
    const std::filesystem::path dir = std::filesystem::path(folder.Path()) / "tools";
    int status = 0;
    RunCommand((tools / "skc").string() + " --time 0 -o " + dir.string() + " " +
                   (kFixtures / "every_opcode.sks").string() + " 2>&1",
               status);
    ASSERT_EQ(status, 0);
    const std::string dump = RunCommand((tools / "skdump").string() + " " + dir.string(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dump, ReadFixture("every_opcode.dump"));

    // A source error names the file and the line, and nothing is written.
    const auto bad = dir / "bad.sks";
    ContentFiles::WriteBytes(bad, "*a\nbg x\nwait forever\n", 22);
    const std::string errors = RunCommand(
        (tools / "skc").string() + " -o " + (dir / "out").string() + " " + bad.string() + " 2>&1",
        status);
    EXPECT_NE(status, 0);
    // The first two lines are valid, so the position must be that of the third, and the path must
    // appear as it was given on the command line.
    EXPECT_NE(errors.find(bad.string() + ":3: expected a number for frames"), std::string::npos)
        << errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// Text ids count on through the whole source, and an effect's quoted arguments take ids too:
// "five" and "six" are 5 and 6. A range entry holds the last id reached by its label's end, so
// scene_00-01 gives 2, the empty scene_00-02 repeats 2, and scene_01-01, with texts 3 to 6, gives
// 6.
TEST(ScenarioCompiler, WritesTheIdListsAndLabelRanges) {
    const CompiledScenario s = ScriptFixtures::Compile(
        "declare picture bg_first\n"
        "*scene_00-01\n"
        "bg bg_room\n"
        "\"one\"\n"
        "bg bg_first\n"
        "[Vardek] \"two\"\n"
        "*scene_00-02\n"
        "*scene_01-01\n"
        "[Renno] \"three\"\n"
        "[Vardek] \"four\"\n"
        "effect Telop mode=1 main=\"five\" sub=\"six\"\n"
        "set g_music = 1\n"
        "jump scene_00-01 if count >= 2\n"
        "========\n"
        "*end\n"
        "\"seven\"\n");
    // The declare line puts bg_first at the head, although bg_room is used before it.
    EXPECT_EQ(s.List(IdList::Picture), (std::vector<std::string>{"bg_first", "bg_room"}));
    EXPECT_EQ(s.List(IdList::Name), (std::vector<std::string>{"Vardek", "Renno"}));
    EXPECT_EQ(s.List(IdList::Effect), (std::vector<std::string>{"Telop", "mode", "main", "sub"}));
    // Here count is listed through the jump's condition alone: comparing a value enters it just as
    // setting one does.
    EXPECT_EQ(s.List(IdList::ValueStorage), (std::vector<std::string>{"g_music", "count"}));
    // The separator line takes a place of its own in the list, which makes "end" the fifth label
    // and not the fourth.
    EXPECT_EQ(s.List(IdList::Label), (std::vector<std::string>{"scene_00-01", "scene_00-02",
                                                               "scene_01-01", "========", "end"}));
    // A label without texts has an empty range; labels after the separator have none.
    EXPECT_EQ(s.List(IdList::LabelRange),
              (std::vector<std::string>{"scene_00-01/2", "scene_00-02/2", "scene_01-01/6"}));
    EXPECT_TRUE(s.List(IdList::Music).empty());
    EXPECT_EQ(s.texts,
              (std::vector<std::string>{"one", "two", "three", "four", "five", "six", "seven"}));

    const testsupport::TempFolder folder;
    const std::filesystem::path dir = std::filesystem::path(folder.Path()) / "lists";
    std::string error;
    ASSERT_TRUE(s.WriteTo(dir, error)) << error;
    // No line feed after the last line: it would add an empty entry.
    EXPECT_EQ(ContentFiles::ReadText(dir / "sk_ep0_label_2.txt"),
              "scene_00-01\nscene_00-02\nscene_01-01\n========\nend");
    EXPECT_EQ(ContentFiles::ReadText(dir / "sk_ep0_music_2.txt"), "");
    for (const auto list : ContentFiles::AllIdLists) {
        const auto text = ContentFiles::ReadText(dir / std::string(ContentFiles::FileName(list)));
        ASSERT_TRUE(text) << ContentFiles::FileName(list);
        // An empty list is written as an empty file, which SplitLines reads as one empty entry, so
        // only lists with entries can be compared this way.
        if (!s.List(list).empty()) {
            EXPECT_EQ(ContentFiles::SplitLines(*text), s.List(list));
        }
    }
    BinReader reader;
    EXPECT_TRUE(reader.Ready(*ContentFiles::ReadBytes(dir / "sk_ep0_script_2.bytes")));
    // Five, as many as the label list has entries, the separator among them.
    EXPECT_EQ(reader.Length(), 5);
}

// The given table keeps z before y, against code point order, because stored texts refer to
// characters by their place. The two sources add only the space, a, b and c; characters already in
// the table are not entered twice.
TEST(ScenarioCompiler, TheCharacterTableKeepsAGivenOrderAndGrowsBehindIt) {
    ScenarioCompiler::Options options;
    options.baseCharTable = "zy字";
    ScenarioCompiler compiler(options);
    compiler.AddSource("chars.sks", "*a\n\"ab\\nz字\"\n\"c y\"\n");
    const auto s = compiler.Compile();
    ASSERT_TRUE(s);
    // New characters follow in code point order; the line feed needs no entry.
    EXPECT_EQ(s->charTable, "zy字 abc");
    TextTableReader table;
    ASSERT_TRUE(table.Ready(s->text, s->charTable));
    EXPECT_EQ(table.GetText(1), "ab\nz字");
    EXPECT_EQ(table.GetText(2), "c y");
    // "z" is the first character of the table: stream value 1.
    EXPECT_EQ(table.table[1][1], 3);
}

// A number is written seven bits to a byte, highest group first, with the top bit set on all bytes
// but the last. The next bit of the first byte is the sign. So 63 fits in 0x3F, but a lone 0x40
// reads as -64, and 64 needs 0x80 0x40 (0 * 128 + 64).
TEST(ScenarioCompiler, SignedArgumentsUseTheShortestEncoding) {
    struct Case {
        const char* line;
        std::vector<uint8_t> body;
    };
    // The rows lie on both sides of each change in length. For -65, the bytes 0xFF 0x3F carry the
    // 14 bits 0x3FBF, and 0x3FBF - 0x4000 is -65. The value 134217727 is 2^27 - 1, the largest
    // that four bytes hold beside the sign.
    const Case cases[] = {
        {"wait 63", {0x1B, 0x3F}},
        {"wait 64", {0x1B, 0x80, 0x40}},
        {"wait -64", {0x1B, 0x40}},
        {"wait -65", {0x1B, 0xFF, 0x3F}},
        {"wait -8192", {0x1B, 0xC0, 0x00}},
        {"wait 134217727", {0x1B, 0xBF, 0xFF, 0xFF, 0x7F}},
        {"jump 5 if x == -1", {0x08, 0x05, 0x01, 0x03, 0x7F}},
        {"set x = 200", {0x18, 0x01, 0x81, 0x48}},
    };
    // Five labels make 5 a valid target for "jump 5". They add nothing to the reader's data, which
    // holds the bytes of the command alone.
    for (const auto& c : cases) {
        const auto s = ScriptFixtures::Compile(std::string("*a\n*b\n*c\n*d\n*e\n") + c.line);
        BinReader reader;
        ASSERT_TRUE(reader.Ready(s.script));
        const auto body = std::vector<uint8_t>(reader.data.begin(), reader.data.end());
        EXPECT_EQ(body, c.body) << c.line;
    }
}

TEST(ScenarioCompiler, ErrorsNameTheFileAndTheLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    // The range rows go one past what 28 bits hold: 2^27 - 1 for signed and 2^28 - 1 for unsigned
    // numbers. A block left open is reported where the next label or the end of the source cuts it
    // off, along with the line that opened it. In the UTF-8 row, 0xC3 starts a two-byte character
    // that 0x28 cannot finish.
    const Case cases[] = {
        {"bg room", "test.sks:1: command outside a label"},
        {"*a\n\n*a", "test.sks:3: label 'a' defined twice (first at test.sks:1)"},
        {"*a\njump nowhere", "test.sks:2: unknown label 'nowhere'"},
        {"*a\nwait 134217728", "test.sks:2: frame 134217728 out of range -134217728..134217727"},
        {"*a\nbg 268435456", "test.sks:2: pictureID 268435456 out of range 0..268435455"},
        {"*a\nbg 1 volume=3", "test.sks:2: bg does not take 'volume'"},
        {"*a\nhideitem frame=3", "test.sks:2: hideitem takes nothing"},
        {"*a\nbg 1 pos=1", "test.sks:2: pos takes 2 numbers"},
        {"*a\n\"unfinished", "test.sks:2: missing closing quote"},
        {"*a\n\"a \\q\"", "test.sks:2: unknown escape \\q"},
        {"*a\nselect\nchoice \"x\" a\n*b", "test.sks:4: choice opened at line 2 is not closed"},
        {"*a\nselect\n", "test.sks:3: choice opened at line 2 is not closed"},
        {"*a\nchoice \"x\" a", "test.sks:2: choice outside select or timedselect"},
        {"*a\ntimedselect 60\nchoice \"x\" a who=1\nendselect",
         "test.sks:3: a timed choice takes no who or value"},
        {"*a\nendselect", "test.sks:2: endselect without select"},
        {"*a\nteleport", "test.sks:2: unknown command 'teleport'"},
        {"*a\n\"x\" player noplayer", "test.sks:2: a message is either the player variant"},
        {"*a\n\"x\" \"y\"", "test.sks:2: a message holds one quoted text"},
        {"*a\n[ Vardek] \"x\"", "test.sks:2: speaker name ' Vardek' may not hold a line feed"},
        {"*a/b", "test.sks:1: label name 'a/b' may not hold '/' or '='"},
        {"*a\n====\n====", "test.sks:3: a second separator line"},
        {"*a\nmask purple", "test.sks:2: unknown mask pattern 'purple'"},
        {"*a\ncast 1 z=above", "test.sks:2: unknown layer 'above'"},
        {"*a\ncast 1 emotion=talking+winking", "test.sks:2: unknown emotion 'winking'"},
        {"*a\njump a if x ~ 3", "test.sks:2: unknown comparison '~'"},
        {"*a\nop ArgRgb 1 2", "test.sks:2: ArgRgb takes 3 arguments"},
        {"*a\nop ComBogus", "test.sks:2: unknown opcode 'ComBogus'"},
        {"*a\neffect Blur mode", "test.sks:2: effect parameters are written param=value"},
        {"*a\n\"\xC3\x28\"", "test.sks:2: text is not valid UTF-8"},
        {"*a\n\"x\"y", "test.sks:2: missing space after 'x'"},
        {"*a\ndeclare label x", "test.sks:2: usage: declare"},
    };
    for (const auto& c : cases) {
        const auto errors = ScriptFixtures::Errors(c.source);
        // Stop before errors[0] is read if a faulty source compiled after all.
        ASSERT_FALSE(errors.empty()) << c.source;
        // rfind from position 0 can match only at the very start, so a row may give just the
        // beginning of a message. Errors after the first are not compared.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << c.source << "\n  got: " << errors[0];
    }

    // Errors of a later source name that source.
    ScenarioCompiler compiler;
    compiler.AddSource("one.sks", "*a\nwait 1\n");
    // The jump has no label above it in its own source, yet the unknown target is the only error,
    // so label a of one.sks still holds here. Line numbers begin again at 1 for each source.
    compiler.AddSource("two.sks", "\n\njump b\n");
    EXPECT_FALSE(compiler.Compile());
    ASSERT_EQ(compiler.Errors().size(), 1u);
    EXPECT_EQ(compiler.Errors()[0].ToString(), "two.sks:3: unknown label 'b'");
}

TEST(ScenarioCompiler, IdListsReadAsThePlayerReadsThem) {
    // Cut at every line feed, each line trimmed: a closing line feed adds an empty entry and
    // carriage returns disappear.
    EXPECT_EQ(ContentFiles::SplitLines("a\nb\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(ContentFiles::SplitLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b", ""}));
    // The bytes E3 80 80 are the ideographic space, U+3000, which is trimmed like a blank or a
    // tab.
    EXPECT_EQ(ContentFiles::SplitLines(" x \t\n\xE3\x80\x80y\xE3\x80\x80"),
              (std::vector<std::string>{"x", "y"}));
    // Empty text gives one empty entry and not an empty list, so the number of entries is always
    // one more than the number of line feeds.
    EXPECT_EQ(ContentFiles::SplitLines(""), (std::vector<std::string>{""}));
}

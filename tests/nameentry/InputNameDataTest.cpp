// The character pages as the build writes them, and the checks of the tool that writes them.

#include "nameentry/InputNameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Utf16.h"
#include "platform/io/File.h"
#include "support/TempFolder.h"

namespace {

// Blank cells hold this character, but so does the symbol page's first cell, which types it. Only
// the show value tells the two apart.
const std::string kSpace = "\u3000";

// Copies a stretch of cells, blanks included. There is no bounds check, so from + count must stay
// within the page; the callers check the page's size first.
std::vector<std::string> Words(const InputNameData& d, int page, size_t from, size_t count) {
    std::vector<std::string> out;
    for (size_t i = from; i < from + count; ++i)
        out.emplace_back(d.word[page][i]);
    return out;
}

}  // namespace

TEST(InputNameData, EveryPageIsWholeRowsWithABlankMiddleColumnAndACharacterFirst) {
    const InputNameData d;
    size_t total = 0;
    for (int p = 0; p < InputNameData::PageCount; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        // The two arrays run in parallel: word holds a cell's character, and show says what the
        // cell does. The blank marker means nothing, 0 types the character, and on page 0 a
        // positive number is the page to open.
        ASSERT_EQ(d.show[p].size(), d.word[p].size());
        ASSERT_FALSE(d.show[p].empty());
        // A page is a grid of 11 columns, and other code turns an index into row and column by 11,
        // so a partial row would shift the cells after it.
        ASSERT_EQ(d.show[p].size() % 11, 0u);
        EXPECT_NE(d.show[p][0], InputNameData::_);
        const size_t rows = d.show[p].size() / 11;
        for (size_t i = 0; i < d.show[p].size(); ++i) {
            // One character, one UTF-16 unit, a blank holding the ideographic space.
            EXPECT_EQ(platform::Utf16::Length(d.word[p][i]), 1u) << i;
            if (d.show[p][i] == InputNameData::_) {
                EXPECT_EQ(d.word[p][i], kSpace) << i;
            }
            // The last row of page 2 is the one row that may use column 5: its cell 71 is 6 * 11 +
            // 5 and holds a symbol.
            const bool lastRowOfSymbols = p == 2 && i / 11 == rows - 1;
            if (i % 11 == 5 && !lastRowOfSymbols) {
                EXPECT_EQ(d.show[p][i], InputNameData::_) << i;
            }
            if (p > 0 && d.show[p][i] != InputNameData::_) {
                EXPECT_EQ(d.show[p][i], 0) << i;
            }
        }
        total += d.show[p].size();
    }
    // 362 rows of 11 over all pages; a row lost or added anywhere changes the sum even if its page
    // still looks well formed.
    EXPECT_EQ(total, 3982u);
}

TEST(InputNameData, TheIndexOpensEachKanaPageOnce) {
    const InputNameData d;
    ASSERT_EQ(d.show[0].size(), 66u);
    std::set<int> opened;
    for (size_t i = 0; i < d.show[0].size(); ++i) {
        if (d.show[0][i] == InputNameData::_) continue;
        // insert reports false for a page that is already in the set, which catches two cells
        // opening the same page.
        EXPECT_TRUE(opened.insert(d.show[0][i]).second) << i;
        // A kana page starts with the kana of the cell that opens it.
        EXPECT_EQ(d.word[d.show[0][i]][0], d.word[0][i]) << i;
    }
    // 46 different pages with 3 as the lowest and 48 as the highest leave no gap, so each page
    // from 3 to 48 has its cell.
    EXPECT_EQ(opened.size(), 46u);
    EXPECT_EQ(*opened.begin(), 3);
    EXPECT_EQ(*opened.rbegin(), 48);
}

TEST(InputNameData, KanaPagesFollowTheirRuns) {
    const InputNameData d;
    const std::string b = kSpace;
    struct Case {
        int page;
        size_t cells;
        size_t from;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases{
        {25, 11, 0, {"ぬ", "ヌ", "濡", b, b, b, b, b, b, b, b}},
        {47, 11, 0, {"を", "ヲ", b, b, b, b, b, b, b, b, b}},
        {48, 11, 0, {"ん", "ン", b, b, b, b, b, b, b, b, b}},
        {8, 275, 0, {"か", "が", "カ", "ガ", "ヵ", b, "下", "化", "仮", "何", "伽"}},
        // The run of the last kana page ends the level.
        {46, 33, 24, {"腕", b, b, b, b, b, b, b, b}},
        {3, 55, 0, {"あ", "ぁ", "ア", "ァ", "亜", b, "唖", "娃", "阿", "哀", "愛"}},
        {14, 451, 0, {"し", "じ", "シ", "ジ", "仕", b, "仔", "伺", "使", "刺", "司"}},
        // The one character before the run on page 10.
        {10, 66, 0, {"く", "ぐ", "ク", "グ", "々", b, "九", "倶", "句", "区", "狗"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        // Stops the test before Words could read past the end of a page that is too short.
        ASSERT_EQ(d.word[c.page].size(), c.cells);
        EXPECT_EQ(Words(d, c.page, c.from, c.words.size()), c.words);
    }
    // The two characters placed inside runs.
    auto follows = [&](int page, const std::string& before, const std::string& mid,
                       const std::string& after) {
        // Blanks are dropped first, so two characters count as neighbours even across the middle
        // column or a row's end.
        std::vector<std::string> chars;
        for (size_t i = 0; i < d.word[page].size(); ++i)
            if (d.show[page][i] != InputNameData::_) chars.emplace_back(d.word[page][i]);
        // The bounds keep both neighbours in range; a character at either end of the page
        // therefore counts as not found.
        for (size_t i = 1; i + 1 < chars.size(); ++i)
            if (chars[i] == mid) return chars[i - 1] == before && chars[i + 1] == after;
        return false;
    };
    EXPECT_TRUE(follows(8, "舘", "栞", "丸"));
    EXPECT_TRUE(follows(14, "鞘", "翔", "上"));
}

TEST(InputNameData, TheSymbolPageTypesASpaceAndFillsItsLastRow) {
    const InputNameData d;
    ASSERT_EQ(d.show[2].size(), 77u);
    // A 0 next to the ideographic space marks a cell that types it, unlike a blank, which looks
    // the same.
    EXPECT_EQ(d.show[2][0], 0);
    EXPECT_EQ(d.word[2][0], kSpace);
    for (size_t i = 66; i < 77; ++i)
        EXPECT_EQ(d.show[2][i], 0) << i;
    EXPECT_EQ(d.word[2][71], "☆");
    // The same minus sign stands twice.
    EXPECT_EQ(d.word[2][25], "\uFF0D");
    EXPECT_EQ(d.word[2][34], "\uFF0D");
}

// The tool refuses an input whose runs leave a gap, whose page length is wrong or whose
// inserted character does not stand where it says, and writes nothing then.
TEST(InputNameTableTool, RefusesInputThatBreaksThePages) {
    const std::filesystem::path tool = std::filesystem::path(ADV_BUILD_DIR) / "tools" / "nametable";
    const std::filesystem::path input =
        std::filesystem::path(ADV_SOURCE_DIR) / "tools" / "nametable" / "pages.txt";
    std::string text;
    ASSERT_TRUE(platform::File::ReadAllText(input, text));
    testsupport::TempFolder folder;
    auto run = [&](const std::string& source) {
        const std::filesystem::path in = folder / "pages.txt";
        const std::filesystem::path out = folder / "out.cpp";
        // Output left by an earlier run would make a refusal look like a success, so it is removed
        // before the tool starts.
        std::filesystem::remove(out);
        EXPECT_TRUE(platform::File::WriteAllText(in, source));
        const std::string command =
            tool.string() + " " + in.string() + " " + out.string() + " 2>/dev/null";
        const int status = std::system(command.c_str());
        return std::make_pair(status, std::filesystem::exists(out));
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = text;
        const size_t at = s.find(from);
        // If the pattern is no longer in the input, the text would go through unchanged and still
        // be valid; this names the stale pattern.
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // The unchanged input must pass first, which ties each refusal below to the one edit made in
    // it.
    EXPECT_EQ(run(text), std::make_pair(0, true));
    struct Case {
        const char* what;
        std::string input;
    };
    // Each entry breaks one rule. Dropping kana 4 leaves its characters in no run; starting kana 5
    // at 吋 claims the character that ends kana 4; page 25 fills 11 cells, not 22; the swapped
    // neighbours no longer surround 栞; and the Latin row is left with 10 cells.
    const std::vector<Case> cases{
        {"a gap between runs", replaced("kana 4 いぃイィゐヰ 以 吋 58 77\n", "")},
        {"an overlap", replaced("kana 5 うぅウゥヴ 右 雲 27 44", "kana 5 うぅウゥヴ 吋 雲 28 44")},
        {"a wrong cell count", replaced("kana 25 ぬヌ 濡 濡 1 11", "kana 25 ぬヌ 濡 濡 1 22")},
        {"a misplaced insert", replaced("insert 8 栞 舘 丸", "insert 8 栞 丸 舘")},
        {"a short row",
         replaced("Ａ Ｂ Ｃ Ｄ Ｅ - Ｆ Ｇ Ｈ Ｉ Ｊ", "Ａ Ｂ Ｃ Ｄ Ｅ - Ｆ Ｇ Ｈ Ｉ")},
    };
    for (const Case& c : cases) {
        const auto [status, written] = run(c.input);
        EXPECT_NE(status, 0) << c.what;
        EXPECT_FALSE(written) << c.what;
    }
}

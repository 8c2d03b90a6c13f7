/*
 * Lays out text with the default font and checks widths, line breaks, markup and the glyph mesh.
 * MakeText gives a Text component that wraps at the width of its rectangle, while Lines runs a
 * TextGenerator directly and returns what each line holds. Japanese text gives exact numbers, as
 * its characters are as wide as the font size; Latin widths depend on the font, so those tests
 * compare measured widths with each other. The default font is shared between tests, and SetUp
 * stops a test when it cannot be loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Utf16.h"
#include "platform/core/World.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Font::Default()) << "the default font " << Font::DefaultPath();
    }

    Text* MakeText(const std::string& s, float width, float size = 20) {
        SceneObject* o = SceneObject::Create("Text");
        RectTransform::Ensure(o)->SetSizeDelta({width, 100});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(size);
        t->SetText(s);
        return t;
    }

    // The lines of a text laid out at a width, as strings.
    std::vector<std::string> Lines(const std::string& s, float width, float size = 20) {
        TextGenerator g;
        TextGenerator::Settings settings;
        settings.font = Font::Default().get();
        settings.fontSize = size;
        g.Measure(s, settings, width);
        std::vector<std::string> out;
        std::u32string all;
        // Line ranges count code points, not bytes: "あ" takes three bytes in UTF-8, so indexing
        // the string itself would cut characters apart. Next moves pos past the character it
        // reads.
        for (size_t pos = 0; pos < s.size();)
            all.push_back(Utf16::Next(s, pos));
        for (const auto& line : g.Lines()) {
            std::string text;
            for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
                Utf16::AppendCodePoint(text, all[static_cast<size_t>(i)]);
            }
            out.push_back(text);
        }
        return out;
    }

    World world;
};

TEST_F(TextLayout, JapaneseIsOneEmPerCharacterAndWrapsAnywhere) {
    Text* t = MakeText("あいうえお", 1000);
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 100);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 20);
    EXPECT_EQ(t->LineCount(), 1);
    RectTransform::Of(t->Owner())->SetSizeDelta({60, 100});
    // At size 20 a width of 60 holds three characters, so five need two lines. The new width
    // counts without a call to Rebuild.
    EXPECT_EQ(t->LineCount(), 2);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 40);
    EXPECT_FLOAT_EQ(t->PreferredWidth(), 100) << "preferred width is the unwrapped width";
    // Spacing goes between lines only: 2 x 20 + 6 = 46.
    t->SetLineSpacing(6);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), 46);
    EXPECT_EQ(Lines("あいうえお", 60), (std::vector<std::string>{"あいう", "えお"}));
}

TEST_F(TextLayout, PunctuationNeverStartsALineAndOpeningBracketsNeverEndOne) {
    // Four characters fit on a line.
    EXPECT_EQ(Lines("あいうえ。お", 80), (std::vector<std::string>{"あいう", "え。お"}));
    EXPECT_EQ(Lines("あいうえっお", 80), (std::vector<std::string>{"あいう", "えっお"}));
    // The bracket would be the fourth character of the first line; moved down, 「えお」 fills 4 x 20 =
    // 80 exactly.
    EXPECT_EQ(Lines("あいう「えお」", 80), (std::vector<std::string>{"あいう", "「えお」"}));
    EXPECT_EQ(Lines("あいうえ」」」」」", 80).front(), "あいう")
        << "a run of closers moves down with one character";
    EXPECT_EQ(Lines("ああああ、", 80), (std::vector<std::string>{"あああ", "あ、"}));
}

TEST_F(TextLayout, LatinWrapsAtSpacesAndLongWordsBreakWhereTheyOverflow) {
    Text* narrow = MakeText("iiii", 1000);
    Text* wide = MakeText("WWWW", 1000);
    EXPECT_GT(narrow->PreferredWidth(), 0);
    EXPECT_LT(narrow->PreferredWidth(), wide->PreferredWidth()) << "Latin is proportional";
    const float hello = MakeText("hello", 1000)->PreferredWidth();
    const float two = MakeText("hello hello", 1000)->PreferredWidth();
    // Room for two words and a little slack. The space after the second word stays at the end of
    // its line.
    const auto lines = Lines("hello hello hello", two + 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "hello hello ");
    EXPECT_EQ(lines[1], "hello");
    // With no space to break at, the word is cut into pieces. Each must fit the width, and joined
    // they must give the word back, so no letter is lost or doubled.
    const auto broken = Lines("abcdefghijklmnop", hello);
    EXPECT_GT(broken.size(), 2u);
    std::string joined;
    for (const auto& l : broken) {
        EXPECT_LE(MakeText(l, 1000)->PreferredWidth(), hello + 0.01f) << l;
        joined += l;
    }
    EXPECT_EQ(joined, "abcdefghijklmnop");
    EXPECT_EQ(Lines("a\nb", 1000), (std::vector<std::string>{"a\n", "b"}));
    EXPECT_EQ(MakeText("a\n", 1000)->LineCount(), 2) << "a closing line break opens an empty line";
    EXPECT_EQ(MakeText("", 1000)->LineCount(), 0);
    EXPECT_FLOAT_EQ(MakeText("", 1000)->PreferredHeight(), 0);
}

TEST_F(TextLayout, MarkupTakesNoRoomAndCountsNoCharacters) {
    Text* plain = MakeText("あいう", 1000);
    Text* marked = MakeText("<b></b><color=#FF0000>あ</color><i>い</i><color=red>う</color>", 1000);
    EXPECT_EQ(marked->CharacterCount(), 3);
    EXPECT_FLOAT_EQ(marked->PreferredWidth(), plain->PreferredWidth() + 0)
        << "italic and colour leave widths alone";
    Text* sized = MakeText("あ<size=40>い</size>う", 1000);
    EXPECT_FLOAT_EQ(sized->PreferredWidth(), 80);
    EXPECT_FLOAT_EQ(sized->PreferredHeight(), 40) << "a line is as tall as its largest size";
    Text* percent = MakeText("<size=50%>ああ</size>", 1000);
    EXPECT_FLOAT_EQ(percent->PreferredWidth(), 20);
    // An unknown colour and a closing tag without its opening one both stay as text: 12 + 1 + 4 =
    // 17 characters.
    Text* broken = MakeText("<color=nope>x</b>", 1000);
    EXPECT_EQ(broken->CharacterCount(), 17) << "what is not a well-formed tag is text";
    Text* off = MakeText("<b>x</b>", 1000);
    off->SetSupportRichText(false);
    EXPECT_EQ(off->CharacterCount(), 8);
    Text* bold = MakeText("<b>あいう</b>", 1000);
    EXPECT_GT(bold->PreferredWidth(), plain->PreferredWidth()) << "bold glyphs are wider";
}

TEST_F(TextLayout, VisibleCharacterLimitHidesGlyphsWithoutMovingThem) {
    Text* t = MakeText("AB CD", 1000);
    t->Rebuild();
    ASSERT_EQ(t->Mesh().CurrentVertCount(), 16) << "four glyphs; the space has none";
    // A glyph has four vertices, so the fourth glyph, D, starts at 3 x 4 = 12.
    const Vertex firstD = t->Mesh().GetVertex(12);
    // The space uses up one of the three but has no vertices: two glyphs x 4 = 8.
    t->SetMaxVisibleCharacters(3);
    t->Rebuild();
    EXPECT_EQ(t->Mesh().CurrentVertCount(), 8) << "A, B and the space";
    t->SetMaxVisibleCharacters(0);
    t->Rebuild();
    EXPECT_EQ(t->Mesh().CurrentVertCount(), 0);
    // A limit of -1 shows the whole text again.
    t->SetMaxVisibleCharacters(-1);
    t->Rebuild();
    EXPECT_EQ(t->Mesh().GetVertex(12).position, firstD.position);
    t->SetText("A<color=#00FF00>B</color>");
    t->SetMaxVisibleCharacters(2);
    t->Rebuild();
    EXPECT_EQ(t->Mesh().CurrentVertCount(), 8) << "tags never count as visible characters";
}

TEST_F(TextLayout, DefaultFontFollowsThePathSetAfterItWasFirstUsed) {
    const std::shared_ptr<Font> first = Font::Default();
    testsupport::LogCapture log;
    Font::SetDefaultPath("/nonexistent/font.ttf");
    EXPECT_FALSE(Font::Default()) << "a path set later must be the one used";
    // The failed load is remembered, so asking again adds no second log line.
    EXPECT_FALSE(Font::Default());
    EXPECT_EQ(log.Count("/nonexistent/font.ttf"), 1) << "a missing file is tried once";
    // Puts the default font back for the tests that follow.
    Font::SetDefaultPath("");
    EXPECT_EQ(Font::Default(), first) << "the font read once is kept, not read again";
}

}  // namespace

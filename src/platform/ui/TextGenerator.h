#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Color32.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

// Lays text out in a rectangle: rich-text styles, shaping, line breaking and alignment.
//
// Lines break at spaces, and between any two characters of Japanese (or other CJK) text, except
// before characters that may not start a line (closing brackets, 。、 and other punctuation,
// small kana, the long vowel mark) and after characters that may not end one (opening
// brackets); when such a character would start a line, the character before it moves down with
// it. A word longer than the line breaks where it overflows. "\n" always breaks.
// Each line is as tall as the largest size on it; lines are lineSpacing apart (units, added).
// Every character that is not markup counts as one visible character, spaces and line breaks
// included; each glyph carries its index, so that a limit on visible characters (a text's) only
// hides glyphs and the layout stays the same.
class TextGenerator {
public:
    struct Settings {
        Font* font = nullptr;
        float fontSize = 14;
        float lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true;
        FontStyle style = FontStyle::Normal;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
        Rect rect;              // the rectangle to lay out in (local units)
        float rasterScale = 1;  // pixels per unit, for sharp glyphs
    };
    struct Glyph {
        int page;
        float x0, y0, x1, y1;  // quad in local units
        float u0, v0, u1, v1;
        float slantBottom;  // italic: x shift of the bottom and top edges
        float slantTop;
        bool hasColor;  // a colour tag applies: rgb from it, its alpha times the text's
        Color color;
        int character;  // visible-character index
    };
    struct Line {
        int firstChar;
        int charCount;
        float width;
        float height;
        float top;  // y of the line's top edge
    };

    // Lays out and makes glyphs (rasterising what is missing).
    void Populate(std::string_view text, const Settings& settings);
    // Lays out without glyphs, for sizes: width <= 0 means no wrapping.
    void Measure(std::string_view text, const Settings& settings, float width);

    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    const std::vector<Line>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    int CharacterCount() const { return static_cast<int>(chars_.size()); }
    // The widest line and the height of all lines.
    float Width() const { return width_; }
    float Height() const { return height_; }

private:
    struct CharInfo {
        char32_t cp;
        uint16_t style;
        float advance;
        int firstGlyph;
        int glyphCount;
    };
    struct ShapedGlyph {
        uint32_t glyph;
        float advance, offsetX, offsetY;  // units
    };
    void Parse(std::string_view text, const Settings& s);
    void Shape(const Settings& s);
    void BreakLines(const Settings& s, float width);
    void MakeGlyphs(const Settings& s);

    std::vector<RichText::Char> parsed_;
    std::vector<RichText::Style> styles_;
    std::vector<CharInfo> chars_;
    std::vector<ShapedGlyph> shaped_;
    std::vector<char32_t> runText_;
    std::vector<Font::Shaped> runShaped_;
    std::vector<Line> lines_;
    std::vector<Glyph> glyphs_;
    float width_ = 0;
    float height_ = 0;
};

}  // namespace platform

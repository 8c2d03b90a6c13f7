/*
 * Turns a string into positioned glyph quads in stages: parsing into styled characters, shaping
 * into glyphs, breaking into lines, then placing quads. Each stage fills member vectors that the
 * next one reads, so the order is fixed. Measure stops after line breaking, while Populate goes on
 * to make glyphs. The vectors are reused, so each call replaces the results of the one before.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"

namespace platform {
namespace {

bool IsSpace(char32_t c) {
    // The no-break space U+00A0 is not listed, so it offers no break and counts towards the line
    // width.
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that may not begin a line.
bool NoStart(char32_t c) {
    static constexpr char32_t kSet[] = {
        U')',  U']',  U'}',  U',',  U'.',  U':',  U';',  U'?',  U'!',  U'%',  U'）', U'〕',
        U'］', U'｝', U'〉', U'》', U'」', U'』', U'】', U'〙', U'〗', U'〟', U'’',  U'”',
        U'｠', U'»',  U'ヽ', U'ヾ', U'ー', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ',
        U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ',
        U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ', U'ゝ', U'ゞ', U'々', U'〻', U'‐',  U'゠', U'–',
        U'〜', U'～', U'？', U'！', U'‼',  U'⁇',  U'⁈',  U'⁉',  U'・', U'、', U'：', U'；',
        U'，', U'。', U'．', U'‥',  U'…',  U'％', U'｡',  U'､',  U'ｰ',
    };
    if (c >= 0x31F0 && c <= 0x31FF) return true;  // small katakana extensions
    return std::find(std::begin(kSet), std::end(kSet), c) != std::end(kSet);
}

// Characters that may not end a line.
bool NoEnd(char32_t c) {
    static constexpr char32_t kSet[] = {
        U'(',  U'[',  U'{',  U'（', U'〔', U'［', U'｛', U'〈', U'《', U'「',
        U'『', U'【', U'〘', U'〖', U'〝', U'‘',  U'“',  U'｟', U'«',
    };
    return std::find(std::begin(kSet), std::end(kSet), c) != std::end(kSet);
}

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

void TextGenerator::Parse(std::string_view text, const Settings& s) {
    RichText::Style base;
    base.size = s.fontSize;
    base.bold = s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic;
    base.italic = s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic;
    RichText::Parse(text, s.richText, base, parsed_, styles_);
}

// Cuts the text into runs of equal size and boldness and shapes each run in one call. Italic and
// colour do not split a run, because they are applied later to the finished quads. Control
// characters end a run and keep a zero advance and no glyphs.
void TextGenerator::Shape(const Settings& s) {
    chars_.clear();
    shaped_.clear();
    // Filled before the font check, so characters are still counted and "\n" still breaks lines
    // when there is no font.
    for (const auto& c : parsed_)
        chars_.push_back({c.codePoint, c.style, 0, -1, 0});
    if (!s.font) return;
    size_t i = 0;
    while (i < chars_.size()) {
        if (IsControl(chars_[i].cp)) {
            ++i;
            continue;
        }
        const RichText::Style& st = styles_[chars_[i].style];
        size_t end = i + 1;
        while (end < chars_.size() && !IsControl(chars_[end].cp)) {
            const RichText::Style& o = styles_[chars_[end].style];
            if (o.size != st.size || o.bold != st.bold) break;
            ++end;
        }
        runText_.clear();
        for (size_t k = i; k < end; ++k)
            runText_.push_back(chars_[k].cp);
        runShaped_.clear();
        s.font->Shape(runText_.data(), runText_.size(), st.bold, runShaped_);
        for (const Font::Shaped& g : runShaped_) {
            // The cluster is an index within the run, clamped to the run's last character. When
            // several characters share one glyph, the glyph and its advance go to the cluster's
            // character and the others keep firstGlyph -1 and advance 0.
            const size_t ci = i + std::min<size_t>(g.cluster, end - i - 1);
            CharInfo& c = chars_[ci];
            // A character stores only its first glyph and a count, so the glyphs of one cluster
            // must follow each other in shaped_.
            if (c.firstGlyph < 0) c.firstGlyph = static_cast<int>(shaped_.size());
            ++c.glyphCount;
            // Shaped metrics are relative to the font size: an advance of 0.5 at size 20 becomes
            // 10 units.
            c.advance += g.advance * st.size;
            shaped_.push_back(
                {g.glyph, g.advance * st.size, g.offsetX * st.size, g.offsetY * st.size});
        }
        i = end;
    }
}

// Fills each line greedily, remembering the last allowed break and going back to it when a
// character overflows.
void TextGenerator::BreakLines(const Settings& s, float width) {
    lines_.clear();
    const int n = static_cast<int>(chars_.size());
    const bool wrap = width > 0 && s.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Reads the character before i, so i must be at least 1. The forbidden cases are tested first
    // and so win over spaces and CJK text.
    auto canBreakBefore = [&](int i) {
        const char32_t prev = chars_[static_cast<size_t>(i - 1)].cp,
                       cur = chars_[static_cast<size_t>(i)].cp;
        if (NoStart(cur) || NoEnd(prev)) return false;
        if (IsSpace(prev) && !IsSpace(cur)) return true;
        if (IsCjk(cur) || IsCjk(prev)) return true;
        return prev == '-' && !IsSpace(cur);
    };
    // Closes the line [start, end). Trailing spaces stay in its character range but not in its
    // width: advances 10, 10 and a space of 5 give 20, so centred and right-aligned text ignores
    // the space.
    auto finish = [&](int start, int end) {
        float w = 0, trailing = 0, h = 0;
        for (int k = start; k < end; ++k) {
            const CharInfo& c = chars_[static_cast<size_t>(k)];
            h = std::max(h, styles_[c.style].size);
            if (c.cp == '\n') continue;
            w += c.advance;
            trailing = IsSpace(c.cp) ? trailing + c.advance : 0;
        }
        // An empty range, as after a final "\n", has no character to take a height from and uses
        // the base font size.
        if (h == 0)
            h = end > start ? styles_[chars_[static_cast<size_t>(start)].style].size : s.fontSize;
        lines_.push_back({start, end - start, w - trailing, h, 0});
    };
    int start = 0;
    float x = 0;
    int lastBreak = -1;
    for (int i = 0; i < n; ++i) {
        const CharInfo& c = chars_[static_cast<size_t>(i)];
        if (c.cp == '\n') {
            finish(start, i + 1);
            start = i + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        if (i > start && canBreakBefore(i)) lastBreak = i;
        // Spaces never start a new line; they hang past the edge. The i > start test leaves at
        // least one character on each line, so the loop moves forward even when the width is
        // narrower than a character. The small tolerance absorbs float rounding.
        if (wrap && i > start && !IsSpace(c.cp) && x + c.advance > width + 0.001f) {
            int brk = lastBreak > start ? lastBreak : i;
            if (brk == i) {
                // No place to break: cut here, but never put a no-start character first.
                while (brk > start + 1 && NoStart(chars_[static_cast<size_t>(brk)].cp))
                    --brk;
            }
            finish(start, brk);
            start = brk;
            x = 0;
            lastBreak = -1;
            // The loop's ++i resumes at brk, so the characters carried down are measured again
            // from x = 0.
            i = brk - 1;
            continue;
        }
        x += c.advance;
    }
    // Text ending in "\n" gets one more, empty line: "a\n" makes two lines, while empty text makes
    // none.
    if (start < n || (n > 0 && chars_.back().cp == '\n')) finish(start, n);
    // Tops are relative to the block's top and go downwards. Two lines of height 20 with spacing 4
    // get tops 0 and -24 and leave top at -48; removing the spacing after the last line gives a
    // height of 44.
    float top = 0;
    width_ = 0;
    for (size_t k = 0; k < lines_.size(); ++k) {
        lines_[k].top = top;
        top -= lines_[k].height + s.lineSpacing;
        width_ = std::max(width_, lines_[k].width);
    }
    height_ = lines_.empty() ? 0 : -top - s.lineSpacing;
}

void TextGenerator::Measure(std::string_view text, const Settings& settings, float width) {
    Parse(text, settings);
    Shape(settings);
    BreakLines(settings, width);
    // Drops the quads of an earlier Populate, which would no longer match the new lines.
    glyphs_.clear();
}

void TextGenerator::Populate(std::string_view text, const Settings& settings) {
    Parse(text, settings);
    Shape(settings);
    BreakLines(settings, settings.rect.width);
    MakeGlyphs(settings);
}

void TextGenerator::MakeGlyphs(const Settings& s) {
    glyphs_.clear();
    if (!s.font) return;
    const Rect& r = s.rect;
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    float top = r.yMax();
    // Y points up. A block 40 high in a rectangle from 0 to 100 gets its top at 70, leaving 30 on
    // both sides.
    if (row == 1) top = r.yMin() + (r.height + height_) / 2;
    if (row == 2) top = r.yMin() + height_;
    const float rs = s.rasterScale > 0 ? s.rasterScale : 1;
    // Rounds to whole raster pixels: at 2 pixels per unit, 10.3 becomes 20.6, then 21, and returns
    // as 10.5.
    auto snap = [rs](float v) { return std::round(v * rs) / rs; };
    top = snap(top);
    for (const Line& line : lines_) {
        const float lineTop = top + line.top;
        // Stops at the first line whose bottom lies more than half a unit below the rectangle; the
        // top edge is not tested.
        if (s.verticalOverflow == VerticalWrapMode::Truncate &&
            lineTop - line.height < r.yMin() - 0.5f)
            break;
        float x = r.xMin();
        if (column == 1) x = r.xMin() + (r.width - line.width) / 2;
        if (column == 2) x = r.xMax() - line.width;
        x = snap(x);
        const float baseline = snap(lineTop - line.height * s.font->Ascender());
        for (int k = line.firstChar; k < line.firstChar + line.charCount; ++k) {
            const CharInfo& c = chars_[static_cast<size_t>(k)];
            const RichText::Style& st = styles_[c.style];
            // Glyphs are rasterised at a whole pixel size, and upp converts their pixels back to
            // units. Size 14.3 at scale 2 asks for 29 pixels, so one pixel is 14.3 / 29, about
            // 0.493 units, and the quad keeps the exact size.
            const int pixelSize = std::max(1, static_cast<int>(std::lround(st.size * rs)));
            const float upp = st.size / static_cast<float>(pixelSize);
            float pen = x;
            for (int gi = c.firstGlyph; gi >= 0 && gi < c.firstGlyph + c.glyphCount; ++gi) {
                const ShapedGlyph& sg = shaped_[static_cast<size_t>(gi)];
                const Font::Glyph& g = s.font->GetGlyph(sg.glyph, pixelSize, st.bold);
                // A glyph without a page makes no quad, but the pen still moves past it.
                if (g.page >= 0) {
                    Glyph out;
                    out.page = g.page;
                    out.x0 = pen + sg.offsetX + g.left * upp;
                    out.x1 = out.x0 + g.width * upp;
                    out.y1 = baseline + sg.offsetY + g.top * upp;
                    out.y0 = out.y1 - g.height * upp;
                    out.u0 = g.u0;
                    out.v0 = g.v0;
                    out.u1 = g.u1;
                    out.v1 = g.v1;
                    // The shift grows with the distance from the baseline: an edge 10 units above
                    // moves right by 2, and an edge below it moves left.
                    out.slantBottom = st.italic ? (out.y0 - baseline) * 0.2f : 0;
                    out.slantTop = st.italic ? (out.y1 - baseline) * 0.2f : 0;
                    out.hasColor = st.hasColor;
                    out.color = st.color;
                    out.character = k;
                    glyphs_.push_back(out);
                }
                pen += sg.advance;
            }
            x += c.advance;
        }
    }
}

}  // namespace platform

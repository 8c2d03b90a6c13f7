/*
 * Turns UTF-8 text into blended pixels through FreeType. Measure and Draw walk a string alike,
 * decoding one code point at a time and taking its glyph from a cache that fills on first use; the
 * centred and shadowed forms build on them. Even the const methods change that cache and the
 * FreeType face, so two threads must not share an instance.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

#include "platform/core/Utf16.h"

namespace demomedia {

TextPainter::TextPainter(const std::string& fontPath, int pixelSize) : pixelSize_(pixelSize) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so the library is released by
        // hand.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open font " + fontPath);
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
}

TextPainter::~TextPainter() {
    // The face goes first, because closing the library would destroy it too.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

// The returned reference stays valid while other glyphs are added, since std::map does not move
// its elements.
const TextPainter::Glyph& TextPainter::GetGlyph(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    // A character that fails to load is cached as an empty glyph: it draws nothing, has no advance
    // and is not tried again.
    if (FT_Load_Char(face_, c, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face_->glyph;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // FreeType gives the advance in 1/64 pixel: 640 means 10 pixels.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // Rows lie pitch bytes apart, which can differ from width. The pixels are copied
                // because the next load reuses the slot.
                g.coverage[static_cast<size_t>(y) * g.width + x] =
                    slot->bitmap.buffer[y * slot->bitmap.pitch + x];
            }
        }
    }
    return glyphs_.emplace(c, std::move(g)).first->second;
}

float TextPainter::Measure(std::string_view text, float spacing) const {
    float w = 0;
    for (size_t pos = 0; pos < text.size();) {
        w += GetGlyph(platform::Utf16::Next(text, pos)).advance;
        // No spacing after the last character: three advances of 10 with spacing 2 measure 34.
        if (pos < text.size()) w += spacing;
    }
    return w;
}

void TextPainter::Draw(Image& image, std::string_view text, float x, float baseline,
                       platform::Color colour, float spacing) const {
    float pen = x;
    for (size_t pos = 0; pos < text.size();) {
        const Glyph& g = GetGlyph(platform::Utf16::Next(text, pos));
        // Only the drawing position is rounded; pen keeps its fraction, so rounding errors do not
        // add up along the line.
        const int ox = static_cast<int>(pen + 0.5f) + g.left;
        const int oy = static_cast<int>(baseline + 0.5f) - g.top;
        for (int y = 0; y < g.height; ++y) {
            for (int gx = 0; gx < g.width; ++gx) {
                const uint8_t v = g.coverage[static_cast<size_t>(y) * g.width + gx];
                if (v) image.Blend(ox + gx, oy + y, colour, v / 255.0f);
            }
        }
        pen += g.advance + spacing;
    }
}

void TextPainter::DrawCentred(Image& image, std::string_view text, float centreX, float baseline,
                              platform::Color colour, float spacing) const {
    Draw(image, text, centreX - Measure(text, spacing) / 2, baseline, colour, spacing);
}

void TextPainter::DrawWithShadow(Image& image, std::string_view text, float x, float baseline,
                                 platform::Color colour, platform::Color shadow,
                                 float spacing) const {
    // The shadow's reach grows with the font: 2 pixels at size 14, 3 at size 28.
    const float r = static_cast<float>(pixelSize_) / 14.0f + 1.0f;
    const platform::Color soft = shadow.WithAlpha(shadow.a * 0.35f);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            Draw(image, text, x + dx * r, baseline + dy * r + r * 0.5f, soft, spacing);
        }
    }
    // Drawn last so that the text lies over its nine shadow copies.
    Draw(image, text, x, baseline, colour, spacing);
}

}  // namespace demomedia

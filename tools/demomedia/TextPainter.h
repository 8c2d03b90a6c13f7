#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Image.h"
#include "platform/math/Color.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace demomedia {

// Draws UTF-8 text in one font at one pixel size. Each instance owns its FreeType objects, so
// jobs on different threads each make their own.
class TextPainter {
public:
    TextPainter(const std::string& fontPath, int pixelSize);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    int PixelSize() const { return pixelSize_; }
    // Advance width of the text in pixels, with extra spacing between characters.
    float Measure(std::string_view text, float spacing = 0) const;
    // Draws with the baseline starting at (x, baseline).
    void Draw(Image& image, std::string_view text, float x, float baseline, platform::Color colour,
              float spacing = 0) const;
    void DrawCentred(Image& image, std::string_view text, float centreX, float baseline,
                     platform::Color colour, float spacing = 0) const;
    // Text with a soft dark shadow under it, for captions over pictures.
    void DrawWithShadow(Image& image, std::string_view text, float x, float baseline,
                        platform::Color colour, platform::Color shadow, float spacing = 0) const;

private:
    struct Glyph {
        int width = 0, height = 0, left = 0, top = 0;
        float advance = 0;
        std::vector<uint8_t> coverage;
    };
    const Glyph& GetGlyph(char32_t c) const;

    int pixelSize_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    mutable std::map<char32_t, Glyph> glyphs_;
};

}  // namespace demomedia

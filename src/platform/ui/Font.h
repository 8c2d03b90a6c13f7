#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture;

// A font file read with FreeType and shaped with HarfBuzz. Glyphs are rasterised on demand, at
// the pixel size a text needs, into shared atlas pages (one coverage byte per pixel); a glyph
// stays in its page once made, so texts never rebuild because another text needed new glyphs.
class Font {
public:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (spaces)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0;  // bitmap pixels
        int left = 0, top = 0;      // bitmap offset from the pen position, y up
    };
    struct Shaped {
        uint32_t glyph = 0;
        uint32_t cluster = 0;  // index of the first character of the cluster
        float advance = 0;     // in ems
        float offsetX = 0, offsetY = 0;
    };

    // Returns nullptr and logs when the file cannot be read.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The default font: the file named by SetDefaultPath, else $ADVPLAYER_FONT, else IPAex Gothic.
    static std::shared_ptr<Font> Default();
    static void SetDefaultPath(std::string path);
    static std::string DefaultPath();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    // Ascender and descender in ems, normalised so that ascender - descender = 1.
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }

    // Shapes a run of characters of one style; advances and offsets are in ems. Bold widens each
    // advance by the emboldening strength.
    void Shape(const char32_t* text, size_t count, bool bold, std::vector<Shaped>& out);
    // The glyph at a pixel size, rasterised into a page on first use.
    const Glyph& GetGlyph(uint32_t glyph, int pixelSize, bool bold);
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages_; }
    // Emboldening strength in ems.
    static constexpr float BoldStrength = 0.035f;

    Font();

private:
    struct Impl;
    bool AllocateRegion(int w, int h, int& page, int& x, int& y);

    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascender_ = 0.88f;
    float descender_ = -0.12f;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace platform

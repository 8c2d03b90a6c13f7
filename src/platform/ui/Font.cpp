#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fcntl.h>
#include <hb-ot.h>
#include <hb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error("FreeType could not be started");
        return l;
    }();
    return lib;
}

std::string& DefaultPathSetting() {
    static std::string path;
    return path;
}

uint32_t& SettingVersion() {
    static uint32_t version = 0;
    return version;
}

// The rasteriser reads the file through this rather than through a mapping: it copies what it
// keeps (the character map, the metrics) and reads each glyph's outline when it draws that
// glyph, so the outlines of a large CJK font never become resident pages of the program (a
// mapping brings in the neighbouring pages of every glyph touched). Its reads are mostly of a
// few bytes (an index entry, a glyph's outline), so the last few blocks read are kept: a glyph
// costs about one read of the file instead of a dozen.
struct FontFileReader {
    static constexpr unsigned long kBlock = 4096;
    struct Block {
        unsigned long start = 0;
        unsigned long length = 0;  // 0: empty
        unsigned char data[kBlock];
    };
    int fd = -1;
    Block blocks[4];
    int next = 0;

    // Reads count bytes at offset; returns how many it read.
    unsigned long Read(unsigned long offset, unsigned char* out, unsigned long count) {
        if (count < kBlock) {
            const Block* b = Find(offset, count);
            if (!b) b = Load(offset - offset % kBlock);
            if (b && offset >= b->start && offset + count <= b->start + b->length) {
                std::memcpy(out, b->data + (offset - b->start), count);
                return count;
            }
        }
        return ReadDirect(offset, out, count);
    }

private:
    const Block* Find(unsigned long offset, unsigned long count) const {
        for (const Block& b : blocks) {
            if (b.length && offset >= b.start && offset + count <= b.start + b.length) return &b;
        }
        return nullptr;
    }

    const Block* Load(unsigned long start) {
        Block& b = blocks[next];
        next = (next + 1) % static_cast<int>(std::size(blocks));
        b.start = start;
        b.length = ReadDirect(start, b.data, kBlock);
        return b.length ? &b : nullptr;
    }

    unsigned long ReadDirect(unsigned long offset, unsigned char* out, unsigned long count) const {
        unsigned long done = 0;
        while (done < count) {
            const ssize_t n = pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<unsigned long>(n);
        }
        return done;
    }
};

unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    // A seek is a read of nothing; anything but 0 reports it as failed.
    if (count == 0) return offset > stream->size ? 1 : 0;
    return static_cast<FontFileReader*>(stream->descriptor.pointer)->Read(offset, buffer, count);
}

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    FontFileReader file;
    FT_StreamRec stream{};
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    hb_buffer_t* buffer = nullptr;
    float upem = 1000;
    int currentPixelSize = 0;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<uint8_t> scratch;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
    if (impl_->buffer) hb_buffer_destroy(impl_->buffer);
    if (impl_->hbFont) hb_font_destroy(impl_->hbFont);
    if (impl_->hbFace) hb_face_destroy(impl_->hbFace);
    // The face reads through the file's descriptor: it goes first.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->file.fd >= 0) close(impl_->file.fd);
    if (impl_->blob) hb_blob_destroy(impl_->blob);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto f = std::make_shared<Font>();
    Impl& i = *f->impl_;
    // The shaper maps the file and reads its layout tables in place; the rasteriser reads the
    // outlines through a descriptor of its own (ReadFontFile).
    i.blob = hb_blob_create_from_file(path.c_str());
    unsigned int length = 0;
    hb_blob_get_data(i.blob, &length);
    i.file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (i.file.fd >= 0 && fstat(i.file.fd, &st) == 0 && st.st_size > 0) {
        i.stream.size = static_cast<unsigned long>(st.st_size);
        i.stream.descriptor.pointer = &i.file;
        i.stream.read = ReadFontFile;
    }
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &i.stream;
    if (!Library() || length == 0 || i.stream.size == 0 ||
        FT_Open_Face(Library(), &args, 0, &i.face) != 0) {
        Log::Error("Font could not be read: " + path);
        return nullptr;
    }
    i.hbFace = hb_face_create(i.blob, 0);
    i.hbFont = hb_font_create(i.hbFace);
    i.upem = static_cast<float>(i.face->units_per_EM > 0 ? i.face->units_per_EM : 1000);
    hb_font_set_scale(i.hbFont, static_cast<int>(i.upem), static_cast<int>(i.upem));
    i.buffer = hb_buffer_create();
    const float asc = static_cast<float>(i.face->ascender),
                desc = static_cast<float>(i.face->descender);
    if (asc - desc > 0) {
        f->ascender_ = asc / (asc - desc);
        f->descender_ = desc / (asc - desc);
    }
    f->name_ = i.face->family_name ? i.face->family_name : path;
    return f;
}

void Font::SetDefaultPath(std::string path) {
    DefaultPathSetting() = std::move(path);
    // Texts that resolve the default font from now on get the newly named one.
    ++SettingVersion();
}

std::string Font::DefaultPath() {
    if (!DefaultPathSetting().empty()) return DefaultPathSetting();
    if (const char* env = std::getenv("ADVPLAYER_FONT"); env && *env) return env;
    return "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
}

std::shared_ptr<Font> Font::Default() {
    // Kept for the whole run: reopening the face for every menu would cost more than it saves.
    // A file that cannot be read is tried once per setting, not on every frame that draws text.
    static std::map<std::string, std::shared_ptr<Font>> cache;
    static std::shared_ptr<Font> current;
    static uint32_t currentVersion = ~0u;
    if (currentVersion != SettingVersion()) {
        const std::string path = DefaultPath();
        auto& slot = cache[path];
        if (!slot) slot = Load(path);
        current = slot;
        currentVersion = SettingVersion();
    }
    return current;
}

void Font::Shape(const char32_t* text, size_t count, bool bold, std::vector<Shaped>& out) {
    Impl& i = *impl_;
    hb_buffer_clear_contents(i.buffer);
    hb_buffer_add_utf32(i.buffer, reinterpret_cast<const uint32_t*>(text), static_cast<int>(count),
                        0, static_cast<int>(count));
    hb_buffer_guess_segment_properties(i.buffer);
    hb_shape(i.hbFont, i.buffer, nullptr, 0);
    unsigned int n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(i.buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(i.buffer, &n);
    const float scale = 1.0f / i.upem;
    for (unsigned int g = 0; g < n; ++g) {
        Shaped s;
        s.glyph = info[g].codepoint;
        s.cluster = info[g].cluster;
        s.advance = pos[g].x_advance * scale + (bold ? BoldStrength : 0.0f);
        s.offsetX = pos[g].x_offset * scale;
        s.offsetY = pos[g].y_offset * scale;
        out.push_back(s);
    }
}

bool Font::AllocateRegion(int w, int h, int& page, int& x, int& y) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w + kPadding > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + kPadding > kPageSize) {
        auto t = Texture::Create(kPageSize, kPageSize, TextureFormat::Alpha8);
        t->SetName(name_ + " glyphs " + std::to_string(pages_.size()));
        pages_.push_back(std::move(t));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t glyph, int pixelSize, bool bold) {
    Impl& i = *impl_;
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 512) pixelSize = 512;
    const uint64_t key = (static_cast<uint64_t>(glyph) << 20) |
                         (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1 : 0);
    if (auto it = i.glyphs.find(key); it != i.glyphs.end()) return it->second;
    Glyph g;
    if (i.currentPixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(i.face, 0, static_cast<FT_UInt>(pixelSize));
        i.currentPixelSize = pixelSize;
    }
    if (FT_Load_Glyph(i.face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = i.face->glyph;
        if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_EmboldenXY(&slot->outline,
                                  static_cast<FT_Pos>(BoldStrength * pixelSize * 64), 0);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            int page = 0, x = 0, y = 0;
            if (w > 0 && h > 0 && AllocateRegion(w, h, page, x, y)) {
                // Bitmap rows are top-down; the page keeps its bottom row first.
                i.scratch.resize(static_cast<size_t>(w) * h);
                for (int row = 0; row < h; ++row) {
                    const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                    std::copy(src, src + w,
                              i.scratch.data() + static_cast<size_t>(h - 1 - row) * w);
                }
                pages_[static_cast<size_t>(page)]->SetPixels(x, y, w, h, i.scratch.data());
                g.page = page;
                g.width = w;
                g.height = h;
                g.u0 = static_cast<float>(x) / kPageSize;
                g.v0 = static_cast<float>(y) / kPageSize;
                g.u1 = static_cast<float>(x + w) / kPageSize;
                g.v1 = static_cast<float>(y + h) / kPageSize;
            }
        }
    }
    return i.glyphs.emplace(key, g).first->second;
}

}  // namespace platform

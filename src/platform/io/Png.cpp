/*
 * Decodes PNG bytes from memory with libpng's row reader and writes files with its simplified
 * image API. Decode checks the signature and owns every object, while ReadAll makes the libpng
 * calls that may fail. An error goes through OnError, which stores the reason and jumps back to
 * the setjmp in ReadAll; Decode then frees the libpng structures and clears the outputs.
 */
#include "platform/io/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/io/PictureSize.h"

namespace platform {
namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    // Compared with what is left rather than by adding to at, so a large count cannot wrap.
    // png_error does not return, so the copy below runs only when enough bytes remain.
    if (count > s->size - s->at) png_error(png, "file cut short");
    std::memcpy(out, s->data + s->at, count);
    s->at += count;
}

// The library reports an error here and never returns: the reason is kept for the caller.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* reason = static_cast<char*>(png_get_error_ptr(png));
    std::strncpy(reason, message ? message : "damaged file", 127);
    reason[127] = '\0';
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which prints warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

// The part that the library may leave by a long jump: it holds no object with a destructor,
// and everything it fills lives in the caller.
bool ReadAll(png_structp png, png_infop info, Source* source, bool bottomUp, int* width,
             int* height, std::vector<uint8_t>* pixels, std::vector<png_bytep>* rows) {
    // An error in the calls below lands here a second time with a non-zero value. Keep vectors and
    // strings out of this function, because the jump would skip their destructors.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (w == 0 || h == 0 ||
        static_cast<int64_t>(w) * static_cast<int64_t>(h) > PictureSize::kMaxPixels) {
        png_error(png, "picture size out of bounds");
    }
    // From here to png_read_update_info the calls only register conversions, chosen so that each
    // colour type ends as four 8-bit channels.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Adds an opaque fourth byte where neither the colour type nor a tRNS chunk supplies alpha.
    // Without it an RGB picture 10 pixels wide would have rows of 30 bytes, not 40, and fail the
    // check below.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparentColour) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    // Applies the registered conversions to info, so the row size read next is that of the output.
    png_read_update_info(png, info);
    const size_t stride = static_cast<size_t>(w) * 4;
    // The row pointers are spaced by stride, so a longer row would run into its neighbour or past
    // the buffer.
    if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected row layout");
    pixels->resize(stride * h);
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y) {
        (*rows)[y] = pixels->data() + stride * (bottomUp ? h - 1 - y : y);
    }
    png_read_image(png, rows->data());
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

bool Png::Decode(std::span<const uint8_t> bytes, bool bottomUp, int& width, int& height,
                 std::vector<uint8_t>& rgba, std::string* error) {
    width = height = 0;
    rgba.clear();
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        if (error) *error = "not a PNG file";
        return false;
    }
    // Stands as the reason if creating the structures fails without reporting one.
    char reason[128] = "out of memory";
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reason, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info) {
        Source source{bytes.data(), bytes.size(), 0};
        std::vector<png_bytep> rows;
        ok = ReadAll(png, info, &source, bottomUp, &width, &height, &rgba, &rows);
    }
    // Reached on success and failure alike, as the jump ends inside ReadAll.
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    if (!ok) {
        width = height = 0;
        rgba.clear();
        if (error) *error = reason;
    }
    return ok;
}

bool Png::Write(const std::string& path, const uint8_t* rgba, int width, int height, bool bottomUp,
                std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative stride tells libpng that the rows are stored bottom up; rgba still points at the
    // start of the buffer.
    const png_int_32 stride = width * 4;
    const bool ok = width > 0 && height > 0 &&
                    png_image_write_to_file(&image, path.c_str(), 0, rgba,
                                            bottomUp ? -stride : stride, nullptr) != 0;
    // The message is empty when the size test fails, because libpng is then not called.
    if (!ok && error) *error = image.message[0] ? image.message : "nothing to write";
    png_image_free(&image);
    return ok;
}

}  // namespace platform

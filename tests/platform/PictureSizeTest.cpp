/*
 * Checks that PictureSize::Of finds the format and size of a picture from its leading bytes, and
 * that WithinLimit accepts or refuses a size. The PNG and JPEG inputs are written by the
 * platform's own encoders, while the WebP headers are built by hand with the WebP helper. Input
 * that is cut short, of another format or empty must give Unknown with size 0 x 0.
 */
#include "platform/io/PictureSize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Jpeg.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

using platform::PictureSize;
using testsupport::MediaFixtures;
using testsupport::TempFolder;

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// The first 30 bytes of a WebP file whose first chunk is `chunk` with the given payload start.
std::vector<uint8_t> WebP(const char* chunk, std::vector<uint8_t> payload) {
    // The explicit lengths 12 and 4 keep the zero bytes, at which a plain literal would end. With
    // the four characters of `chunk` the payload starts at byte 20.
    std::vector<uint8_t> b =
        Bytes(std::string("RIFF\x40\0\0\0WEBP", 12) + chunk + std::string("\x20\0\0\0", 4));
    b.insert(b.end(), payload.begin(), payload.end());
    b.resize(std::max<size_t>(b.size(), 30), 0);
    return b;
}

TEST(PictureSize, ReadsTheDeclaredSizeOfEachFormatFromItsHeader) {
    TempFolder dir;
    MediaFixtures::WritePng(dir / "a.png", 7, 3, 0xffffffff);
    platform::RgbImage image(5, 4);
    std::string jpeg;
    ASSERT_TRUE(platform::Jpeg::Encode(image, 75, jpeg));
    // WebP sizes are little-endian. Lossy 0x40 0x01 is 0x0140 = 320. The lossless bytes after the
    // signature form 0x000ec03f: the low 14 bits are 63, the next 14 are 59, giving 64 x 60.
    // Extended 0x7f 0x3e 0 is 15999, giving 16000.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        PictureSize::Format format;
        int width, height;
    } cases[] = {
        {"png", MediaFixtures::ReadBytes(dir / "a.png"), PictureSize::Format::Png, 7, 3},
        {"jpeg", Bytes(jpeg), PictureSize::Format::Jpeg, 5, 4},
        // Lossy: frame tag, start code, 14-bit sizes.
        {"webp lossy", WebP("VP8 ", {0, 0, 0, 0x9d, 0x01, 0x2a, 0x40, 0x01, 0xf0, 0x00}),
         PictureSize::Format::WebP, 320, 240},
        // Lossless: signature, then width-1 and height-1 in 14 bits each.
        {"webp lossless", WebP("VP8L", {0x2f, 0x3f, 0xc0, 0x0e, 0x00}), PictureSize::Format::WebP,
         64, 60},
        // Extended: flags, then 24-bit width-1 and height-1.
        {"webp extended", WebP("VP8X", {0, 0, 0, 0, 0x7f, 0x3e, 0, 0x7f, 0x3e, 0}),
         PictureSize::Format::WebP, 16000, 16000},
        {"png cut short", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 18)),
         PictureSize::Format::Unknown, 0, 0},
        {"bmp", Bytes("BM" + std::string(60, '\0')), PictureSize::Format::Unknown, 0, 0},
        {"nothing", {}, PictureSize::Format::Unknown, 0, 0},
    };
    for (const auto& c : cases) {
        const PictureSize s = PictureSize::Of(c.bytes);
        EXPECT_EQ(s.format, c.format) << c.what;
        EXPECT_EQ(s.width, c.width) << c.what;
        EXPECT_EQ(s.height, c.height) << c.what;
    }

    // 8192 x 8192 is the largest size accepted here and one more row is refused. The last row
    // guards the arithmetic: 0x7fffffff squared wraps to 1 in 32 bits and would pass as tiny.
    const struct {
        int width, height;
        bool within;
    } limits[] = {{8192, 8192, true},
                  {8192, 8193, false},
                  {16000, 16000, false},
                  {0, 5, false},
                  {0x7fffffff, 0x7fffffff, false}};
    for (const auto& l : limits) {
        PictureSize s;
        s.format = PictureSize::Format::Png;
        s.width = l.width;
        s.height = l.height;
        EXPECT_EQ(s.WithinLimit(), l.within) << l.width << "x" << l.height;
    }
}

}  // namespace

// The program's own picture decoders (libpng, TurboJPEG, libwebp) checked against SDL_image, a
// decoder apart from them, on every PNG colour type and depth and on damaged files.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/io/Png.h"
#include "platform/render/Texture.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::LogCapture;
using testsupport::MediaFixtures;

namespace {

const std::string kFolder = std::string(ADV_TEST_FIXTURES) + "/assets/images/formats/";

// The reference decoder's RGBA rows, top row first; empty when it cannot decode the file.
std::vector<uint8_t> Reference(const std::string& path, int& width, int& height) {
    std::vector<uint8_t> rows;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return rows;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return rows;
    width = rgba->w;
    height = rgba->h;
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        rows.insert(rows.end(), row, row + width * 4);
    }
    SDL_FreeSurface(rgba);
    return rows;
}

TEST(PictureDecode, EveryFormatDecodesAsTheReferenceDecoderReadsIt) {
    struct Case {
        const char* file;
        int tolerance;  // JPEG decoders may round their colour conversion apart
    };
    const Case cases[] = {
        {"rgba8.png", 0},
        {"rgb8.png", 0},
        {"rgb_transparent.png", 0},
        {"palette4.png", 0},
        {"palette_transparent.png", 0},
        {"gray8.png", 0},
        {"gray_alpha.png", 0},
        {"gray1.png", 0},
        {"rgba16.png", 0},
        {"interlaced.png", 0},
        {"rgb.jpg", 2},
        {"rgba_lossless.webp", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        int w = 0, h = 0;
        const std::vector<uint8_t> expected = Reference(kFolder + c.file, w, h);
        ASSERT_FALSE(expected.empty()) << IMG_GetError();
        const auto texture =
            Texture::Decode(MediaFixtures::ReadBytes(kFolder + c.file), c.file, true);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->Width(), w);
        ASSERT_EQ(texture->Height(), h);
        // Textures keep their bottom row first.
        const std::vector<uint8_t>& pixels = texture->Pixels();
        ASSERT_EQ(pixels.size(), expected.size());
        int worst = 0;
        for (int y = 0; y < h; ++y) {
            for (int i = 0; i < w * 4; ++i) {
                const int got = pixels[static_cast<size_t>(h - 1 - y) * w * 4 + i];
                worst =
                    std::max(worst, std::abs(got - expected[static_cast<size_t>(y) * w * 4 + i]));
            }
        }
        EXPECT_LE(worst, c.tolerance);
    }
    // The picture's top right corner is transparent, its top left red (rows bottom first).
    const auto png =
        Texture::Decode(MediaFixtures::ReadBytes(kFolder + "rgba8.png"), "rgba8", true);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->GetPixel(6, 4).a, 0);
    EXPECT_EQ(png->GetPixel(0, 4), (Color32{255, 0, 0, 255}));
}

TEST(PictureDecode, DamagedPicturesAreRefusedAndLoggedWithoutDecodingGarbage) {
    for (const char* file : {"rgba8.png", "interlaced.png", "rgba_lossless.webp"}) {
        SCOPED_TRACE(file);
        const std::vector<uint8_t> good = MediaFixtures::ReadBytes(kFolder + file);
        // Cut short after the header, and with the picture data overwritten.
        std::vector<uint8_t> cut(good.begin(),
                                 good.begin() + static_cast<long>(good.size()) * 2 / 3);
        std::vector<uint8_t> scrambled = good;
        for (size_t i = good.size() / 2; i + 12 < scrambled.size(); ++i)
            scrambled[i] ^= 0x5a;
        for (const auto& bytes : {cut, scrambled}) {
            LogCapture log;
            EXPECT_EQ(Texture::Decode(bytes, file, true), nullptr);
            EXPECT_TRUE(log.Contains("Image could not be decoded: " + std::string(file)));
        }
    }
    // The decoder's own guard on size, whatever the caller checked before.
    std::vector<uint8_t> huge = MediaFixtures::ReadBytes(kFolder + "rgba8.png");
    huge[16] = 0x10;  // 268 million pixels wide
    int w = -1, h = -1;
    std::vector<uint8_t> rgba{1, 2, 3};
    std::string why;
    EXPECT_FALSE(Png::Decode(huge, true, w, h, rgba, &why));
    EXPECT_TRUE(rgba.empty());
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(why.empty());
}

TEST(PictureDecode, WrittenPngReadsBackWithTheSamePixelsTheRightWayUp) {
    testsupport::TempFolder folder;
    // Two rows, bottom row first as the screen is read: red below, half-transparent blue above.
    const std::vector<uint8_t> bottomUp = {255, 0, 0,   255, 255, 0, 0,   255,
                                           0,   0, 255, 128, 0,   0, 255, 128};
    const std::string path = folder / "shot.png";
    ASSERT_TRUE(Png::Write(path, bottomUp.data(), 2, 2, true));
    int w = 0, h = 0;
    const std::vector<uint8_t> topDown = Reference(path, w, h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(topDown, (std::vector<uint8_t>{0, 0, 255, 128, 0, 0, 255, 128, 255, 0, 0, 255, 255, 0,
                                             0, 255}));
    std::string why;
    EXPECT_FALSE(Png::Write(folder / "no/such/folder/x.png", bottomUp.data(), 2, 2, true, &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace

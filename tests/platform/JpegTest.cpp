/*
 * Encodes a generated gradient to JPEG and back, allowing for lossy compression, and checks that
 * broken input is refused in both directions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/io/Jpeg.h"

using platform::Jpeg;
using platform::RgbImage;

namespace {

// Red runs from 0 to 255 across and green down. Both sizes must be at least 2, or the division by
// w - 1 or h - 1 is by zero.
RgbImage Gradient(int w, int h) {
    RgbImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = 128;
        }
    }
    return image;
}

// A view only: the string must outlive its use.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

TEST(Jpeg, RoundTripKeepsSizeAndPicture) {
    const RgbImage source = Gradient(96, 54);
    std::string jpeg;
    ASSERT_TRUE(Jpeg::Encode(source, Jpeg::DefaultQuality, jpeg));
    ASSERT_GE(jpeg.size(), 4u);
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_EQ(static_cast<uint8_t>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(jpeg[1]), 0xD8);

    RgbImage back;
    ASSERT_TRUE(Jpeg::Decode(Bytes(jpeg), back));
    ASSERT_EQ(back.width, 96);
    ASSERT_EQ(back.height, 54);
    long total = 0;
    for (size_t i = 0; i < back.rgb.size(); ++i)
        total += std::abs(back.rgb[i] - source.rgb[i]);
    // The mean difference per channel value, on a scale of 255.
    EXPECT_LT(static_cast<double>(total) / back.rgb.size(), 4.0);
}

TEST(Jpeg, RefusesWhatIsNotAPicture) {
    // Starts with a size, so Empty() below proves that a failed decode clears it.
    RgbImage out(3, 3);
    EXPECT_FALSE(Jpeg::Decode(Bytes("not a jpeg at all"), out));
    EXPECT_TRUE(out.Empty());
    EXPECT_FALSE(Jpeg::Decode({}, out));

    std::string jpeg;
    EXPECT_FALSE(Jpeg::Encode(RgbImage(), 75, jpeg));
    // Claims 10 x 10 pixels, which need 300 bytes, but holds 5.
    RgbImage lying(10, 10);
    lying.rgb.resize(5);
    EXPECT_FALSE(Jpeg::Encode(lying, 75, jpeg));
}

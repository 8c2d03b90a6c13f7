#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Compares read-back pixels (RGBA, rows bottom-up as the renderer reads them) with a reference
// PNG in tests/fixtures/render. A pixel differs when a channel is more than `tolerance` away;
// the comparison passes when at most `allowedFraction` of the pixels differ. On a mismatch the
// actual picture is written to the build folder beside the name for inspection. With
// ADV_UPDATE_REFERENCES=1 the reference is (re)written instead and the result is a failure
// that says so, so that no run passes on a freshly written picture.
struct ImageMatch {
    bool ok = false;
    std::string message;
};

ImageMatch CompareWithReference(const std::string& name, int width, int height,
                                const std::vector<uint8_t>& bottomUpRgba, int tolerance = 8,
                                double allowedFraction = 0.01);

// Quarter size, each pixel the mean of its 4x4 block: small references of whole screens that a
// glyph's antialiasing or a rounding in the driver does not upset. w and h receive the size.
std::vector<uint8_t> QuarterSize(const std::vector<uint8_t>& rgba, int width, int height, int& w,
                                 int& h);

// The pixel at (x, y) of bottom-up RGBA pixels.
struct Pixel {
    int r, g, b, a;
};
Pixel At(const std::vector<uint8_t>& bottomUpRgba, int width, int x, int y);

}  // namespace testsupport

/*
 * Loads a screenshot, checks its full size, shrinks it and compares the result with the reference
 * under the default tolerances. The ASSERT checks leave early, so later steps have a picture to
 * work on.
 */
#include "support/ScreenshotCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"
#include "support/ImageCompare.h"

namespace testsupport {

void ScreenshotCheck::Expect(const std::string& file, const std::string& reference) const {
    SCOPED_TRACE(reference);
    auto shot = platform::Texture::Load(file, true);
    ASSERT_NE(shot, nullptr) << file;
    if (width) {
        ASSERT_EQ(shot->Width(), width);
    }
    if (height) {
        ASSERT_EQ(shot->Height(), height);
    }
    int w = 0, h = 0;
    std::vector<uint8_t> small = QuarterSize(shot->Pixels(), shot->Width(), shot->Height(), w, h);
    if (blankTitleNotice) {
        // Rows are bottom-up: the strip is rows 12 to 21 from the top, 170 pixels wide.
        for (int y = 0; y < h; ++y) {
            // With h = 180, rows 12 to 21 from the top are y = 167 down to 158.
            const int fromTop = h - 1 - y;
            if (fromTop < 12 || fromTop > 21) continue;
            for (int x = 0; x < std::min(w, 170); ++x) {
                // Alpha is cleared too, and the comparison counts it, so the reference must be
                // transparent there as well.
                for (int c = 0; c < 4; ++c)
                    small[(static_cast<size_t>(y) * w + x) * 4 + c] = 0;
            }
        }
    }
    const ImageMatch m = CompareWithReference(reference, w, h, small);
    EXPECT_TRUE(m.ok) << m.message;
}

}  // namespace testsupport

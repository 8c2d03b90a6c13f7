#pragma once

#include <cstdint>

#include "platform/math/Color.h"

namespace platform {
class Image;
}  // namespace platform

// What the earlier choice windows (SelectText2, TimedSelectText) share: their window material's
// two properties, the read-text colouring and the sound volume.
class OlderChoiceWindows {
public:
    // The material property that runs the decide flash (-1 off, 1 through) and its tint.
    static constexpr const char* RatioName = "_Ratio";
    static constexpr const char* SubColorName = "_SubColor";

    // Gives the image a material of its own, copied from the one it has, so that slots flash
    // independently. An image without a material keeps the default.
    static void OwnMaterial(platform::Image* image);
    static void SetRatio(platform::Image* image, float value);
    static void SetSubColor(platform::Image* image, const platform::Color& value);
    // The text was read before and the options colour read text.
    static bool ColoursRead(int32_t textID);
    // The sound-effect volume of the options (full without records).
    static float SoundVolume();
};

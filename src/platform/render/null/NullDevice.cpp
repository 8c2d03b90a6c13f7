/*
 * Fills a read-back with zero bytes, four per pixel; an empty rectangle leaves `out` untouched.
 */
#include "platform/render/null/NullDevice.h"

#include <cstring>

namespace platform {

void NullDevice::ReadPixels(uint32_t, RectInt rect, uint8_t* out) {
    if (rect.width > 0 && rect.height > 0) {
        std::memset(out, 0, static_cast<size_t>(rect.width) * rect.height * 4);
    }
}

}  // namespace platform

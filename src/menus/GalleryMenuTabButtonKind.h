#pragma once

#include <cstdint>

// The tabs of the gallery.
enum class GalleryMenuTabButtonKind : int32_t {
    Photo = 0,
    Movie = 1,
    Return = 2,
};

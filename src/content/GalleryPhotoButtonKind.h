#pragma once

#include <cstdint>

// The gallery tabs a still can be listed under.
enum class GalleryPhotoButtonKind : int32_t {
    ALL = 0,
    VARDAK = 1,
    RENNO = 2,
    BRISAULT = 3,
    PELLAM = 4,
    THORNWICK = 5,
    OTHERS = 6,
    Thumbnails = 7,
};

#pragma once

#include <cstdint>

// The sender icon of a phone message: an index into the message face's icon sprites.
enum class IconType : int32_t {
    Orlenne = 0,
    Vardek = 1,
    Renno = 2,
    Brisault = 3,
    Pellam = 4,
    Thornwick = 5,
    Tavish = 6,
    Merrow = 7,
    Velisse = 8,
    Dorran = 9,
    Jorvan = 10,
    PaleFinch = 11,
    Ulmerath = 12,
};

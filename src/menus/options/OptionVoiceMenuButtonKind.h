#pragma once

#include <cstdint>

// The columns of the voice options page, one per voice entry of the options record: the
// heroine, the five main characters, six side characters and everyone else.
enum class OptionVoiceMenuButtonKind : int32_t {
    Heroine = 0,
    Vardek = 1,
    Renno = 2,
    Brisault = 3,
    Pellam = 4,
    Thornwick = 5,
    Tavish = 6,
    Merrow = 7,
    Velisse = 8,
    Quenby = 9,
    Dorran = 10,
    Harlo = 11,
    Other = 12,
};

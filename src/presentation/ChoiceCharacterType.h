#pragma once

#include <cstdint>

// Whose colour a choice entry carries (the script's "who" of a coloured entry).
enum class ChoiceCharacterType : int32_t {
    Default = 0,
    Vardek = 1,
    Renno = 2,
    Brisault = 3,
    Pellam = 4,
    Thornwick = 5,
};

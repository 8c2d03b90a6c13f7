#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/ChoiceCharacterType.h"

// One entry of an ordinary choice.
struct NomalChoiceData {
    std::string choiceText;
    // One element, as the script gives one character per entry.
    std::vector<ChoiceCharacterType> characterTypes;
    // The entry's text had been read when the entry was added.
    bool readed = false;
    // The value given with a character-coloured entry; kept with the entry.
    int32_t favorableVal = 0;
    int32_t labelID = 0;
    int32_t textID = 0;
};

#pragma once

#include <cstdint>
#include <string>

// One entry of a timed choice.
struct LimitedChoiceData {
    std::string choiceText;
    // The entry's text had been read when the entry was added.
    bool readed = false;
    int32_t labelID = 0;
    int32_t textID = 0;
    // The entry taken when the time runs out; it has no button.
    bool timeOutChoice = false;
};

#pragma once

#include <string>

// One phone message: the name the script uses for it and the bubble's text.
struct MessageDatabase {
    std::string fileName;
    std::string text;
};

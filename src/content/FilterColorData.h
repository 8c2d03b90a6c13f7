#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"

// One row of the colour filter table: the picture name prefixes it applies to, the tint of the
// portraits and the tint of the picture. Each colour's alpha is the strength of its tint.
struct FilterColorData {
    std::vector<std::string> bgNames;
    platform::Color castColor = platform::Color::White();
    platform::Color bgColor = platform::Color::White();
};

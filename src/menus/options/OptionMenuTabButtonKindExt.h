#pragma once

#include <string_view>

#include "menus/options/OptionMenuTabButtonKind.h"

class OptionMenuTabButtonKindExt {
public:
    // The page title of a tab; std::out_of_range naming "kind" for Return and anything else.
    static std::string_view GetText(OptionMenuTabButtonKind kind);
};

#pragma once

#include <string_view>

#include "menus/options/OptionSystemMenuButtonKind.h"

class OptionSystemMenuButtonExt {
public:
    // The help text of a row; std::out_of_range naming "kind" outside the seven rows.
    static std::string_view GetDescription(OptionSystemMenuButtonKind kind);
};

#pragma once

#include <string_view>

#include "content/ConfigKeyType.h"
#include "menus/options/OptionConfigMenuButtonKind.h"

struct OptionKeyConfigData;

class OptionConfigMenuButtonExt {
public:
    // The help text of an action; std::out_of_range naming "kind" outside the six.
    static std::string_view GetDescription(OptionConfigMenuButtonKind kind);
    // The key the action holds in the live options record; std::out_of_range naming "kind".
    static ConfigKeyType GetKeyContent(OptionConfigMenuButtonKind kind);
    // The record field of an action; std::out_of_range naming "kind".
    static ConfigKeyType& KeyField(OptionKeyConfigData& keys, OptionConfigMenuButtonKind kind);
};

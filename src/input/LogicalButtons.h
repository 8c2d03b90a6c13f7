#pragma once

#include <optional>
#include <string_view>

#include "input/MyInputContext.h"
#include "platform/input/Key.h"

// Names of the twelve logical buttons and the keyboard key that presses each with the default
// bindings. Input replay files use them, so that a line like "120 Ok" presses Ok at frame 120
// without knowing the keyboard:
//   Ok Return, Cancel Escape, Menu Home, Log End, Prev PageUp, Next PageDown, Load F1, Save F2,
//   Left/Right/Down/Up the arrow keys (which feed the "Horizontal" and "Vertical" axes).
// Names are matched exactly ("Ok", not "ok").
class LogicalButtons {
public:
    static std::string_view Name(MyInputContext::Button button);
    static std::optional<MyInputContext::Button> Parse(std::string_view name);
    static platform::Key DefaultKey(MyInputContext::Button button);
    // Key::None when the name is not a logical button.
    static platform::Key DefaultKey(std::string_view name);
};

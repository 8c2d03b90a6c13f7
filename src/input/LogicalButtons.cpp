/*
 * Answers name and key lookups from one constant table. A button's numeric value is its row, so
 * Parse can turn the row it finds straight back into a button, and reordering rows would break
 * both directions.
 */
#include "input/LogicalButtons.h"

#include <array>
#include <stdexcept>

namespace {
using platform::Key;

struct Entry {
    std::string_view name;
    Key key;
};

// In the order of MyInputContext::Button.
constexpr std::array<Entry, MyInputContext::ButtonCount> kButtons{{
    {"Ok", Key::Return},
    {"Cancel", Key::Escape},
    {"Menu", Key::Home},
    {"Log", Key::End},
    {"Prev", Key::PageUp},
    {"Next", Key::PageDown},
    {"Load", Key::F1},
    {"Save", Key::F2},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Down", Key::Down},
    {"Up", Key::Up},
}};

// The cast makes a negative value huge, so this single upper check rejects both ends.
const Entry& At(MyInputContext::Button button) {
    const auto i = static_cast<size_t>(button);
    if (i >= kButtons.size()) throw std::out_of_range("LogicalButtons: no such button");
    return kButtons[i];
}
}  // namespace

std::string_view LogicalButtons::Name(MyInputContext::Button button) {
    return At(button).name;
}

std::optional<MyInputContext::Button> LogicalButtons::Parse(std::string_view name) {
    for (size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].name == name) return static_cast<MyInputContext::Button>(i);
    }
    return std::nullopt;
}

Key LogicalButtons::DefaultKey(MyInputContext::Button button) {
    return At(button).key;
}

// Unlike the overload taking a button, this one does not throw: "Ok" gives Key::Return, while "ok"
// matches no row.
Key LogicalButtons::DefaultKey(std::string_view name) {
    const auto b = Parse(name);
    return b ? DefaultKey(*b) : Key::None;
}

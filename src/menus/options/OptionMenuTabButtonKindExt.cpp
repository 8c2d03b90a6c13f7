/*
 * Maps a tab to its fixed upper-case title through a switch; the views point at string literals,
 * so a caller may keep them for as long as the program runs.
 */
#include "menus/options/OptionMenuTabButtonKindExt.h"

#include <stdexcept>
#include <string>

std::string_view OptionMenuTabButtonKindExt::GetText(OptionMenuTabButtonKind kind) {
    switch (kind) {
        case OptionMenuTabButtonKind::System:
            return "SYSTEM";
        case OptionMenuTabButtonKind::Sound:
            return "SOUND";
        case OptionMenuTabButtonKind::Voice:
            return "VOICE";
        case OptionMenuTabButtonKind::Config:
            return "CONFIG";
        default:
            break;
    }
    throw std::out_of_range("kind: " + std::to_string(static_cast<int32_t>(kind)));
}

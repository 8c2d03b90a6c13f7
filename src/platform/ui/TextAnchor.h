/*
 * Declares the enums that pick text alignment, font style and overflow handling, and pairs each
 * value with a text name through ADV_ENUM_NAMES.
 */
#pragma once

#include "platform/assets/EnumNames.h"

namespace platform {

// Where text sits in its rectangle.
enum class TextAnchor {
    // The order of the nine values is part of the layout arithmetic: TextGenerator::MakeGlyphs
    // takes the value % 3 as the column and the value / 3 as the row. LowerCenter is 7, which
    // gives column 1 (centred) and row 2 (bottom), so reordering or inserting values would move
    // text.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

enum class HorizontalWrapMode { Wrap, Overflow };

// Truncate drops whole lines, not parts of them.
enum class VerticalWrapMode { Truncate, Overflow };

}  // namespace platform

ADV_ENUM_NAMES(platform::TextAnchor, {"UpperLeft", platform::TextAnchor::UpperLeft},
               {"UpperCenter", platform::TextAnchor::UpperCenter},
               {"UpperRight", platform::TextAnchor::UpperRight},
               {"MiddleLeft", platform::TextAnchor::MiddleLeft},
               {"MiddleCenter", platform::TextAnchor::MiddleCenter},
               {"MiddleRight", platform::TextAnchor::MiddleRight},
               {"LowerLeft", platform::TextAnchor::LowerLeft},
               {"LowerCenter", platform::TextAnchor::LowerCenter},
               {"LowerRight", platform::TextAnchor::LowerRight})
ADV_ENUM_NAMES(platform::FontStyle, {"Normal", platform::FontStyle::Normal},
               {"Bold", platform::FontStyle::Bold}, {"Italic", platform::FontStyle::Italic},
               {"BoldAndItalic", platform::FontStyle::BoldAndItalic})
ADV_ENUM_NAMES(platform::HorizontalWrapMode, {"Wrap", platform::HorizontalWrapMode::Wrap},
               {"Overflow", platform::HorizontalWrapMode::Overflow})
ADV_ENUM_NAMES(platform::VerticalWrapMode, {"Truncate", platform::VerticalWrapMode::Truncate},
               {"Overflow", platform::VerticalWrapMode::Overflow})

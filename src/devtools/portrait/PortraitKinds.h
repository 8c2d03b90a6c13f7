#pragma once

#include <cstdint>
#include <string_view>

// The cast slots, sizes, facings and face parts that the portrait viewer's names carry. They
// live apart from the enumerator and the viewer so that the info records can hold them;
// EnumerateAssets and PortraitChecker give them their usual names (EnumerateAssets::Character,
// PortraitChecker::Size, ...).

// Slots 0..43 of the cast; 44 is the end marker. Every slot is written as two decimal digits.
enum class PortraitCharacter : int8_t { __ = 44 };
inline constexpr int PortraitCharacterNum = 44;  // CHARACTER_NUM

enum class PortraitBodyDirection : int8_t { Front = 0, Side = 1, Back = 2 };
enum class PortraitPartsKind : int8_t { Eye = 0, Mouth = 1 };
enum class PortraitSize : int8_t { Large = 0, Medium = 1, Small = 2 };

// The member name of a cast slot (the labels of the viewer's cast buttons): "Heroine", the five
// main characters, "Side06".."Side31", "Narration" (27), "Variant01".."Variant10" (32..41),
// "Landlord" (42), "BrisaultDisguise" (43), "__" (44); "" outside 0..44.
std::string_view PortraitCharacterName(int slot);
std::string_view PortraitBodyDirectionName(PortraitBodyDirection direction);

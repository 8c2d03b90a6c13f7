/*
 * Turns cast slots and facings into label text, the slots through a table built on the first call
 * and kept for the rest of the run, so returned views stay valid.
 */
#include "devtools/portrait/PortraitKinds.h"

#include <array>
#include <string>

namespace {

std::array<std::string, PortraitCharacterNum + 1> MakeNames() {
    std::array<std::string, PortraitCharacterNum + 1> names;
    const char* mains[] = {"Heroine", "Vardek", "Renno", "Brisault", "Pellam", "Thornwick"};
    for (int i = 0; i < 6; ++i)
        names[i] = mains[i];
    for (int i = 6; i <= 31; ++i)
        names[i] = (i < 10 ? "Side0" : "Side") + std::to_string(i);
    // Must follow the loop over 6 to 31, which has already written "Side27" here.
    names[27] = "Narration";
    for (int i = 32; i <= 41; ++i) {
        // Slot 32 gives n = 1 and "Variant01"; slot 41 gives n = 10 and "Variant10", without the
        // padding zero.
        const int n = i - 31;
        names[i] = (n < 10 ? "Variant0" : "Variant") + std::to_string(n);
    }
    names[42] = "Landlord";
    names[43] = "BrisaultDisguise";
    names[44] = "__";
    return names;
}

}  // namespace

std::string_view PortraitCharacterName(int slot) {
    static const auto names = MakeNames();
    if (slot < 0 || slot > PortraitCharacterNum) return {};
    return names[static_cast<size_t>(slot)];
}

std::string_view PortraitBodyDirectionName(PortraitBodyDirection direction) {
    switch (direction) {
        case PortraitBodyDirection::Front:
            return "Front";
        case PortraitBodyDirection::Side:
            return "Side";
        case PortraitBodyDirection::Back:
            return "Back";
    }
    return {};
}

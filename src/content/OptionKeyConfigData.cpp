/*
 * Ties six key choices to their stored names and resets all of them together when they clash.
 */
#include "content/OptionKeyConfigData.h"

#include <array>

void OptionKeyConfigData::Fields(platform::JsonFields& f) {
    f.Field("skip", skip);
    f.Field("autoPlay", autoPlay);
    f.Field("backLog", backLog);
    f.Field("menu", menu);
    f.Field("quickSave", quickSave);
    f.Field("quickLoad", quickLoad);
}

bool OptionKeyConfigData::IsPermutation() const {
    std::array<bool, ConfigKeyTypeCount> used{};
    for (const ConfigKeyType key : {skip, autoPlay, backLog, menu, quickSave, quickLoad}) {
        const int k = static_cast<int>(key);
        // The range test comes first because k indexes used. With skip and autoPlay both on L, the
        // second L finds its mark set and ends the check.
        if (k < 0 || k >= ConfigKeyTypeCount || used[k]) return false;
        used[k] = true;
    }
    return true;
}

bool OptionKeyConfigData::Repair() {
    if (IsPermutation()) return false;
    *this = OptionKeyConfigData{};
    return true;
}

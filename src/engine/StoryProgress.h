#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class ValueStorage;

// What the script's set and conditional jump commands mean for the stored values and for the
// progress shared by every save slot. Storage names that begin with "g_" address that progress:
// opened, cleared and read episodes, the finale, the music room, gallery stills and the notice
// value of each route; the global progress file is written when one of them changes.
class StoryProgress {
public:
    // Route keys of the notice names ("g_notice_<route>"), in the order of the notice values.
    static constexpr std::array<std::string_view, 7> Routes{
        "vardek", "renno", "brisault", "pellam", "thornwick", "tidereach", "emberlay"};

    // Applies a set of a "g_" name; the name's ending (or, for notices, its second part) says
    // what it sets. True when the progress changed. std::out_of_range for an episode outside
    // the 29, a still below 1 or a notice name of no route.
    static bool Set(std::string_view name, int32_t value);

    // Whether an equality jump on the stored name is taken: a notice name tests its route's
    // notice value (the finale's only while its episode is open); any other name adds up every
    // stored value whose name begins with it (0 when none) and tests the sum.
    static bool EqualJumpTaken(std::string_view name, int32_t value, const ValueStorage& storage);

    // The route of a notice name: its third part cut at "_". std::out_of_range when it names
    // none.
    static size_t RouteIndex(std::string_view name);

private:
    static bool UnlockStill(int32_t value);
};

#include "engine/StoryProgress.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/GlobalData.h"
#include "content/ScenarioKind.h"
#include "content/ValueStorage.h"
#include "engine/UnlockRecords.h"

namespace {

// The n-th piece of a name cut at "_" (empty pieces included); std::out_of_range when the name
// has fewer pieces.
std::string_view Piece(std::string_view name, int n) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const size_t cut = name.find('_', start);
        if (cut == std::string_view::npos) {
            throw std::out_of_range("\"" + std::string(name) + "\" has no part " +
                                    std::to_string(n + 1));
        }
        start = cut + 1;
    }
    const size_t end = name.find('_', start);
    return name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

Progress& Episode(int32_t kind) {
    std::vector<Progress>& episodes = GlobalData::Episode();
    if (kind < 0 || static_cast<size_t>(kind) >= episodes.size()) {
        throw std::out_of_range("episode " + std::to_string(kind) + " is not one of the " +
                                std::to_string(episodes.size()));
    }
    return episodes[static_cast<size_t>(kind)];
}

Progress& Episode(ScenarioKind kind) {
    return Episode(static_cast<int32_t>(kind));
}

// Gallery stills of the second series: a value from 102 to 200 also opens still value - 101.
constexpr int32_t kSecondStillsFirst = 102;
constexpr int32_t kSecondStillsLast = 200;
constexpr int32_t kSecondStillsOffset = 101;
// The stills whose variant is recorded apart, in the order of the variant flags.
constexpr std::array<int32_t, GlobalData::DifStillNum> kVariantStills{117, 153};

}  // namespace

size_t StoryProgress::RouteIndex(std::string_view name) {
    const std::string_view route = Piece(name, 2);
    for (size_t i = 0; i < Routes.size(); ++i) {
        if (Routes[i] == route) return i;
    }
    throw std::out_of_range("no route \"" + std::string(route) + "\" in " + std::string(name));
}

bool StoryProgress::Set(std::string_view name, int32_t value) {
    using K = ScenarioKind;
    bool changed = false;
    // The order of the tests matters: "clear_all" does not end in "clear", and a name ending in
    // "stillend" unlocks stills even when its second part is "notice".
    if (name.ends_with("open")) {
        changed = UnlockRecords::Open(Episode(value).isOpen);
    } else if (name.ends_with("clear")) {
        changed = UnlockRecords::Open(Episode(value).complete);
    } else if (name.ends_with("clear_all")) {
        // The finale opens once every second episode of the five characters is complete; the
        // file is written then even when it was open already.
        for (const K k :
             {K::VardekEpB, K::RennoEpB, K::BrisaultEpB, K::PellamEpB, K::ThornwickEpB}) {
            if (!Episode(k).complete) return false;
        }
        Episode(K::Tidereach).isOpen = true;
        GlobalData::WriteSaveData();
        return true;
    } else if (name.ends_with("music")) {
        changed = UnlockRecords::Open(GlobalData::UnlockMusic().isOpen);
    } else if (name.ends_with("stillstart")) {
        return false;  // a replay's start mark
    } else if (name.ends_with("stillend")) {
        changed = UnlockStill(value);
    } else if (Piece(name, 1) == "notice") {
        int32_t& notice = GlobalData::Notice()[RouteIndex(name)];
        // The first value other than 0 stays.
        if (notice == 0 && value != 0) {
            notice = value;
            changed = true;
        }
    } else if (name.ends_with("readed")) {
        changed = UnlockRecords::Open(Episode(value).readed);
    }
    if (changed) GlobalData::WriteSaveData();
    return changed;
}

bool StoryProgress::UnlockStill(int32_t value) {
    if (value < 1) throw std::out_of_range("still " + std::to_string(value) + " is below 1");
    std::vector<Collectible>& photos = GlobalData::Photo();
    auto open = [&](int32_t index) {
        return index < static_cast<int32_t>(photos.size()) &&
               UnlockRecords::Open(photos[static_cast<size_t>(index)].isOpen);
    };
    bool changed = open(value - 1);
    if (value >= kSecondStillsFirst && value <= kSecondStillsLast) {
        changed |= open(value - kSecondStillsOffset);
        for (size_t i = 0; i < kVariantStills.size(); ++i) {
            if (value == kVariantStills[i])
                changed |= UnlockRecords::Open(GlobalData::DifStill()[i]);
        }
    }
    return changed;
}

bool StoryProgress::EqualJumpTaken(std::string_view name, int32_t value,
                                   const ValueStorage& storage) {
    if (name.starts_with("g_notice")) {
        const size_t route = RouteIndex(name);
        if (GlobalData::Notice()[route] != value) return false;
        return Routes[route] != "tidereach" || Episode(ScenarioKind::Tidereach).isOpen;
    }
    // A name adds up every value whose name begins with it, so "route_a" covers "route_a_1".
    int64_t sum = 0;
    for (const auto& [stored, number] : storage) {
        if (std::string_view(stored).starts_with(name)) sum += number;
    }
    return sum == value;
}

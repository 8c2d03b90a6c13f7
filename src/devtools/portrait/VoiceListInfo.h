#pragma once

#include <cstdint>
#include <vector>

// The voice numbers of one cast slot in the development archive "voice", in the archive's
// order, with the smallest and largest (both -1 when the slot has none).
struct VoiceListInfo {
    std::vector<uint16_t> list;
    int32_t minNum = -1;
    int32_t maxNum = -1;

    VoiceListInfo() = default;
    explicit VoiceListInfo(std::vector<uint16_t> numbers) : list(std::move(numbers)) {
        for (uint16_t n : list) {
            if (minNum < 0 || n < minNum) minNum = n;
            if (maxNum < 0 || n > maxNum) maxNum = n;
        }
    }
};

#pragma once

#include <cstdint>

// The 29 episodes; the value indexes the episode records of the progress and the catalogue, and
// is the two-digit number in the episode's scene labels ("scene_12-03" is in BrisaultEpB).
enum class ScenarioKind : int32_t {
    Prologue = 0,
    Chapter1 = 1,
    Chapter2 = 2,
    Chapter3 = 3,
    Chapter4 = 4,
    VardekEpA = 5,
    RennoEpA = 6,
    BrisaultEpA = 7,
    PellamEpA = 8,
    ThornwickEpA = 9,
    VardekEpB = 10,
    RennoEpB = 11,
    BrisaultEpB = 12,
    PellamEpB = 13,
    ThornwickEpB = 14,
    Tidereach = 15,
    Emberlay = 16,
    Extra1 = 17,
    Extra2 = 18,
    Extra3 = 19,
    Extra4 = 20,
    Extra5 = 21,
    Extra6 = 22,
    Extra7 = 23,
    Extra8 = 24,
    Extra9 = 25,
    Extra10 = 26,
    Extra11 = 27,
    Extra12 = 28,
};

#pragma once

#include <cstdint>

// The buttons of the episode selection: 1 to 10 are the episode buttons in list order, 11 to 31
// the entries inside their panels.
enum class GameStartMenuButtonKind : int32_t {
    Return = 0,
    Episodes = 1,
    Vardek = 2,
    Renno = 3,
    Brisault = 4,
    Pellam = 5,
    Thornwick = 6,
    Tidereach = 7,
    Emberlay = 8,
    Extra = 9,
    UserName = 10,
    CommonEpChapter0 = 11,
    CommonEpChapter1 = 12,
    CommonEpChapter2 = 13,
    CommonEpChapter3 = 14,
    CommonEpChapter4 = 15,
    CommonEpChapter5 = 16,
    CharacterEpCh1 = 17,
    CharacterEpCh2 = 18,
    FinaleEpCh = 19,
    CommonExtra1 = 20,
    CommonExtra2 = 21,
    CommonExtra3 = 22,
    CommonExtra4 = 23,
    CommonExtra5 = 24,
    CommonExtra6 = 25,
    CommonExtra7 = 26,
    CommonExtra8 = 27,
    CommonExtra9 = 28,
    CommonExtra10 = 29,
    CommonExtra11 = 30,
    CommonExtra12 = 31,
};

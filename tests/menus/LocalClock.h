#pragma once

// Clock readings for the menus that show the time of day.

#include <cstdint>
#include <ctime>

namespace testsupport {

// Unix milliseconds of a local time of day on a fixed date (the menus read only the time).
inline int64_t LocalMillis(int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 28;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

}  // namespace testsupport

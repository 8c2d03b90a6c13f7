/*
 * Provides frame time, wall-clock time and elapsed real time. Advance derives frame time from the
 * number of frames, however long they really took. Wall-clock time comes from the system or from a
 * function given to SetClock, and elapsed time from a steady clock that changes to the system time
 * do not affect.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

// Created on first use, so it is ready even for a call made during static initialization.
std::function<int64_t()>& Clock() {
    static std::function<int64_t()> clock;
    return clock;
}

const auto kStart = std::chrono::steady_clock::now();

int64_t UnixMillisNow() {
    if (Clock()) return Clock()();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

double Time::RealtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Time::Advance() {
    ++frameCount_;
    // Divided from the count rather than summed up, so rounding errors do not build up.
    unscaledTime_ = static_cast<double>(frameCount_) / FrameRate;
    // Accumulate in frames so that an unscaled clock stays an exact multiple of 1/60.
    scaledFrames_ += timeScale_;
    time_ = scaledFrames_ / FrameRate;
}

// The replaced clock and the start of real time are left as they are.
void Time::Reset() {
    frameCount_ = 0;
    time_ = 0.0;
    scaledFrames_ = 0.0;
    unscaledTime_ = 0.0;
    timeScale_ = 1.0;
}

void Time::SetClock(std::function<int64_t()> unixMillis) { Clock() = std::move(unixMillis); }

LocalDateTime Time::ToLocal(int64_t unixMillis) {
    std::time_t secs = static_cast<std::time_t>(unixMillis / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    LocalDateTime t;
    // The C library counts years from 1900 and months from 0.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    // What the division into seconds cut off: 1500 gives 1 second and 500 milliseconds.
    t.millisecond = static_cast<int>(unixMillis % 1000);
    t.dayOfWeek = tm.tm_wday;
    return t;
}

LocalDateTime Time::Now() { return ToLocal(UnixMillisNow()); }

int64_t Time::NowFileTime() {
    constexpr int64_t kEpochDifferenceMillis = 11644473600000LL;  // 1601-01-01 to 1970-01-01
    // File time counts steps of 100 nanoseconds, 10000 to the millisecond, so Unix time 0 becomes
    // 116444736000000000.
    return (UnixMillisNow() + kEpochDifferenceMillis) * 10000;
}

}  // namespace platform

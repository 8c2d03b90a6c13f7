#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Local calendar time, as the save slots and the clock displays show it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

// The frame clock. The game runs at a fixed 60 frames per second: every frame advances the
// seconds clock by exactly 1/60 (also in headless runs, which makes them deterministic), while
// RealtimeSinceStartup measures the wall clock.
class Time {
public:
    static constexpr int FrameRate = 60;
    static constexpr double FrameSeconds = 1.0 / FrameRate;

    static int64_t FrameCount() { return frameCount_; }
    static double Seconds() { return time_; }              // scaled running time
    static double UnscaledSeconds() { return unscaledTime_; }
    static float DeltaTime() { return static_cast<float>(FrameSeconds * timeScale_); }
    static float UnscaledDeltaTime() { return static_cast<float>(FrameSeconds); }
    static double TimeScale() { return timeScale_; }
    static void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static double RealtimeSinceStartup();

    // Local date and time now (or what a test set with SetClock).
    static LocalDateTime Now();
    // The current time as a Windows file time: 100-nanosecond ticks since 1601-01-01 UTC.
    static int64_t NowFileTime();
    // Replaces the system clock; the function returns Unix time in milliseconds. Empty restores.
    static void SetClock(std::function<int64_t()> unixMillis);
    static LocalDateTime ToLocal(int64_t unixMillis);

    // Frame stepping, called by the world once per frame.
    static void Advance();
    static void Reset();

private:
    static inline int64_t frameCount_ = 0;
    static inline double time_ = 0.0;
    static inline double scaledFrames_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double timeScale_ = 1.0;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// One run of the whole program: build/advplayer started headless (offscreen video, dummy
// sound), waited for, with what it printed. With --trace every line of its output is
// "<frame> <event>".
//
// A run that takes no screenshot (no --screenshot-at) draws its frames with the software
// rasteriser's pixel work switched off (LP_NO_RAST): everything up to the rasteriser runs as
// ever (the program's own work, its draw calls, shader compiles, texture uploads), but nothing
// is filled in, which is nearly all the time a frame takes there. Nothing such a run checks
// reads pixels back. The runs that take screenshots draw in full, with eight rasteriser threads
// rather than the tests' two: they are the longest tests, the last of a test run to end, and
// then have the machine to themselves.
struct PlayerRun {
    // Runs advplayer --headless with `arguments`. `input`, when given, is written to a file
    // that the run reads as its --input script. With `stopAt`, the run is ended (SIGTERM, after
    // the frame in progress) as soon as a line of its output holds that text; --frames is then
    // only an upper bound. A run that waits on something outside its frames (a download)
    // gets its room that way, whatever the machine's load.
    static PlayerRun Play(const std::vector<std::string>& arguments,
                          const std::optional<std::string>& input = std::nullopt,
                          std::string_view stopAt = {});

    int status = -1;                  // as the shell gives it: 0 for a clean exit
    std::vector<std::string> lines;   // standard output, a line each
    std::vector<std::string> events;  // the lines without their frame numbers
    std::string errors;               // standard error

    // The frame of the first line that holds `text`, or -1.
    int64_t FrameOf(std::string_view text) const;
    // How many lines hold `text`.
    int Count(std::string_view text) const;
    bool Has(std::string_view event) const;
    // The events that begin with `prefix`.
    std::vector<std::string> Starting(std::string_view prefix) const;
    // The events of these kinds (their first word), in order.
    std::vector<std::string> Events(std::initializer_list<std::string_view> kinds) const;
};

}  // namespace testsupport

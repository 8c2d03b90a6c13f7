/*
 * Turns the arguments into the fields of CommandLine in one pass from left to right. A repeated
 * option overwrites its earlier value, except --screenshot-at, which adds one entry each time. The
 * first bad argument ends the pass with a message in error, while fields set before it keep their
 * values. --help only sets a flag, so the arguments behind it are still checked.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

const char* CommandLine::Usage() {
    return "usage: advplayer [--content DIR] [--save-dir DIR] [--windowed|--fullscreen]\n"
           "                 [--headless --frames N] [--input FILE] [--trace] [--start LABEL]\n"
           "                 [--content-server URL] [--screenshot-at FRAME:FILE]... [--dev]\n"
           "                 [--scene NAME] [--clock YYYY-MM-DDTHH:MM]\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the value whatever it looks like, and moves i past it:
        // "--input --trace" names a script "--trace" and leaves tracing off. Only a missing
        // argument fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--content") {
            if (!value(contentDir)) return false;
        } else if (a == "--save-dir") {
            if (!value(saveDir)) return false;
        } else if (a == "--windowed") {
            fullscreen = false;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            frames = std::strtoll(v.c_str(), &end, 10);
            // strtoll stops at the first character it cannot use, so "12x" leaves end at the x and
            // is refused.
            if (!end || *end || frames < 0) {
                error = "--frames needs a count of 0 or more";
                return false;
            }
        } else if (a == "--input") {
            if (!value(inputScript)) return false;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--start") {
            if (!value(startLabel)) return false;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--dev") {
            dev = true;
        } else if (a == "--content-server") {
            if (!value(contentServer)) return false;
        } else if (a == "--screenshot-at") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            char* end = nullptr;
            // Split at the first colon, so the path may hold more of them. "120:shot.png" has its
            // colon at 3, where the number must end; "12a:x" stops short of it, and ":x" gives
            // frame 0, below the least frame 1.
            const long long f = colon == std::string::npos ? -1 : std::strtoll(v.c_str(), &end, 10);
            if (colon == std::string::npos || end != v.c_str() + colon || f < 1 ||
                colon + 1 >= v.size()) {
                error = "--screenshot-at needs FRAME:FILE";
                return false;
            }
            screenshots.push_back({f, v.substr(colon + 1)});
        } else if (a == "--clock") {
            if (!value(v)) return false;
            std::tm tm{};
            char tail = 0;
            // The final %c matches only when text follows the minutes. "2024-05-01T10:30" fills 5
            // fields and passes; with ":00" behind it the count is 6.
            if (std::sscanf(v.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &tm.tm_year, &tm.tm_mon,
                            &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tail) != 5 ||
                tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 ||
                tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_hour < 0 || tm.tm_min < 0) {
                error = "--clock needs a local time YYYY-MM-DDTHH:MM";
                return false;
            }
            // std::tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4. The
            // range checks above work on the numbers as typed.
            tm.tm_year -= 1900;
            tm.tm_mon -= 1;
            // A negative value lets mktime find out whether daylight saving time applies.
            tm.tm_isdst = -1;
            const std::time_t t = std::mktime(&tm);
            if (t == static_cast<std::time_t>(-1)) {
                error = "--clock: no such local time " + v;
                return false;
            }
            clockMillis = static_cast<int64_t>(t) * 1000;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else {
            error = "unknown argument " + std::string(a);
            return false;
        }
    }
    return true;
}

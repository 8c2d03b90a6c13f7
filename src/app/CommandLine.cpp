#include "CommandLine.h"

#include <cstdlib>
#include <string_view>

const char* CommandLine::Usage() {
    return "usage: advplayer [--content DIR] [--save-dir DIR] [--windowed|--fullscreen]\n"
           "                 [--headless --frames N] [--input FILE] [--trace] [--start LABEL]\n"
           "                 [--content-server URL] [--screenshot-at FRAME:FILE]... [--dev]\n"
           "                 [--scene NAME]\n";
}

bool CommandLine::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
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
            const long long f = colon == std::string::npos ? -1 : std::strtoll(v.c_str(), &end, 10);
            if (colon == std::string::npos || end != v.c_str() + colon || f < 1 ||
                colon + 1 >= v.size()) {
                error = "--screenshot-at needs FRAME:FILE";
                return false;
            }
            screenshots.push_back({f, v.substr(colon + 1)});
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else {
            error = "unknown argument " + std::string(a);
            return false;
        }
    }
    return true;
}

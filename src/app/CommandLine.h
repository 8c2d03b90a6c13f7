#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the player or a test asked for on the command line.
struct CommandLine {
    struct Screenshot {
        int64_t frame = 0;
        std::string path;
    };

    std::string contentDir;  // empty: the demo content beside the executable
    std::string saveDir;     // empty: the documents folder of the platform
    bool fullscreen = false;
    bool headless = false;
    int64_t frames = -1;
    std::string inputScript;
    bool trace = false;
    std::string startLabel;
    // A development scene (data/scenes/dev, e.g. "dev/PortraitChecker") opened in place of the
    // start scene.
    std::string scene;
    // The start scene with its development buttons.
    bool dev = false;
    std::string contentServer;  // empty: none (downloads fail, files on the device play offline)
    std::vector<Screenshot> screenshots;
    // --clock: the local time at the first frame, as Unix milliseconds (-1: the system clock).
    int64_t clockMillis = -1;
    bool help = false;

    // False with a message in error when an argument is unknown or malformed.
    bool Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

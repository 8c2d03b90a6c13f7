// adlist: lists what asset archives hold: every asset with its kind, entry and size, and with
// --sprites the sprites of each atlas.

#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "platform/assets/Archive.h"
#include "platform/core/Log.h"

namespace {

void List(const platform::Archive& archive, bool sprites) {
    std::cout << archive.Path() << ": " << archive.Assets().size() << " assets\n";
    for (const auto& a : archive.Assets()) {
        // std::right stays in force after the size column, so each row has to switch back to left.
        // setw applies to the next item only and pads without cutting: a name over 32 characters
        // pushes the later columns to the right.
        std::cout << std::left << std::setw(7) << platform::ArchiveAssetTypeName(a.type) << " "
                  << std::setw(32) << a.name << " " << std::setw(32) << a.entry->name << " "
                  << std::right << std::setw(10) << a.entry->size << " "
                  << (a.entry->compressed ? "compressed" : "stored");
        if (a.sprite) {
            std::cout << "  pivot " << a.sprite->pivot.x << "," << a.sprite->pivot.y << "  ppu "
                      << a.sprite->pixelsPerUnit;
        }
        if (a.atlas) std::cout << "  " << a.atlas->spriteCount << " sprites";
        std::cout << "\n";
        if (sprites && a.atlas) {
            for (const auto& s : a.atlas->record["sprites"]) {
                // The rect holds x, y, width and height, so [2, 2, 64, 32] prints as "2,2 64x32".
                // Taking the name as a std::string avoids the quotes that streaming the JSON value
                // would add.
                const auto& r = s["rect"];
                std::cout << "        " << s["name"].get<std::string>() << "  " << r[0] << ","
                          << r[1] << " " << r[2] << "x" << r[3] << "\n";
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool sprites = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sprites") {
            sprites = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // An unknown option drops even the paths already collected, so the empty check below
            // prints the usage and returns 2.
            paths.clear();
            break;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        std::cerr << "usage: adlist [--sprites] ARCHIVE...\n";
        return 2;
    }
    platform::Log::SetEchoLevel(platform::Log::Level::Error);
    int failed = 0;
    for (const auto& path : paths) {
        std::string error;
        const auto archive = platform::Archive::Open(path, &error);
        // An archive that does not open is reported and counted, and the rest are still listed;
        // the exit code turns to 1 only at the end.
        if (!archive) {
            std::cerr << "adlist: " << path << ": " << error << "\n";
            ++failed;
            continue;
        }
        List(*archive, sprites);
    }
    return failed ? 1 : 0;
}

// adpack: packs a folder of pictures, atlases, sounds and movies into one asset archive.

#include <iostream>
#include <string>
#include <vector>

#include "platform/assets/ArchivePacker.h"

int main(int argc, char** argv) {
    bool quiet = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-q" || arg == "--quiet") {
            quiet = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // Clearing the paths makes the count check below fail, so an unknown option ends in
            // the usage text and exit code 2.
            paths.clear();
            break;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        std::cerr << "usage: adpack [--quiet] SOURCE_FOLDER ARCHIVE\n";
        return 2;
    }
    std::string error;
    platform::ArchivePacker::Summary s;
    // The first path is the source folder and the second the archive to write. A failure here
    // returns 1, which keeps it apart from the 2 of a wrong command line.
    if (!platform::ArchivePacker::PackFolder(paths[0], paths[1], &error, &s)) {
        std::cerr << "adpack: " << error << "\n";
        return 1;
    }
    // Quiet drops only this summary; errors are printed either way.
    if (!quiet) {
        std::cout << paths[1] << ": " << s.Total() << " assets (" << s.sprites << " sprites, "
                  << s.atlases << " atlases, " << s.sounds << " sounds, " << s.movies << " movies, "
                  << s.others << " other)\n";
    }
    return 0;
}

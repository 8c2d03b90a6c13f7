/*
 * Keeps one temporary folder for the process, made by the first call that needs its path and
 * removed by a static object's destructor at normal exit. Inputs are written below that path, and
 * failing to make the folder or a file aborts.
 */
#include "FuzzScratch.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fuzz {

namespace {

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "advfuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
        if (!::mkdtemp(pattern.data())) {
            std::perror("advfuzz: mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

}  // namespace

const std::string& FuzzScratch::Folder() {
    return TheFolder().path;
}

std::string FuzzScratch::Write(std::string_view name, std::span<const uint8_t> data) {
    const std::string path = Folder() + "/" + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    // Closed before the check, so that a failed flush of buffered bytes is noticed too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "advfuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

void FuzzScratch::Clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz

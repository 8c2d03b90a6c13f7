#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Linked programs kept on disk as the driver's own binaries, so that a later launch links each
// program from its file instead of compiling its sources. The first compile of a process is the
// dear one (the driver sets up its shading-language compiler then, in time and in memory); a
// launch whose programs all come from files never pays it.
//
// One file per program, named by a hash of the sources and of the driver's identity. A file
// whose header, size or checksum does not match, or that the driver refuses (a new driver
// version), is dropped and the program compiled as before. Needs the context current.
class GlProgramCache {
public:
    // An empty folder keeps nothing. So does a driver without binary formats.
    explicit GlProgramCache(std::string folder);

    bool Enabled() const { return enabled_; }
    // Gives `program` the binary kept for these sources; false when there is none that fits.
    bool Load(uint32_t program, std::string_view vertexSource, std::string_view fragmentSource);
    // Keeps the binary of `program`, linked from these sources.
    void Store(uint32_t program, std::string_view vertexSource, std::string_view fragmentSource);

    // What this cache did, for tests.
    int Loads() const { return loads_; }
    int Stores() const { return stores_; }

    // The file a program of these sources is kept in.
    std::string PathFor(std::string_view vertexSource, std::string_view fragmentSource) const;

private:
    uint64_t KeyOf(std::string_view vertexSource, std::string_view fragmentSource) const;

    std::string folder_;
    std::string driver_;  // vendor, renderer and versions
    bool enabled_ = false;
    bool folderMade_ = false;
    int loads_ = 0;
    int stores_ = 0;
};

}  // namespace platform

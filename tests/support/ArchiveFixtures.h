#pragma once

#include <map>
#include <string>

namespace testsupport {

// Archives for fixtures: small files written into a folder and packed with the program's packer.
class ArchiveFixtures {
public:
    // A file's name -> what to write: "wav:<seconds>" (a 440 Hz tone), "png" (4x4, white), or
    // else the text itself.
    using Files = std::map<std::string, std::string>;

    // Packs the files into the archive file folder/archive; a failure fails the test.
    static void Pack(const std::string& folder, const std::string& archive, const Files& files);
};

}  // namespace testsupport

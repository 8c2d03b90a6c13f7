/*
 * Writes each described file into a temporary folder, then packs that folder into one archive.
 */
#include "support/ArchiveFixtures.h"

#include <gtest/gtest.h>

#include "platform/assets/ArchivePacker.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

namespace testsupport {

void ArchiveFixtures::Pack(const std::string& folder, const std::string& archive,
                           const Files& files) {
    TempFolder src;
    for (const auto& [name, what] : files) {
        if (what.starts_with("wav:")) {
            // "wav:0.5" leaves "0.5" after the four-character prefix, giving half a second of
            // tone; std::stod throws when no number follows.
            MediaFixtures::WriteWav(src / name, std::stod(what.substr(4)), 440);
        } else if (what == "png") {
            MediaFixtures::WritePng(src / name, 4, 4, 0xffffffff);
        } else {
            MediaFixtures::WriteText(src / name, what);
        }
    }
    std::string error;
    ASSERT_TRUE(platform::ArchivePacker::PackFolder(src.Path(), folder + "/" + archive, &error))
        << error;
}

}  // namespace testsupport

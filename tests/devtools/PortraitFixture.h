#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/ArchiveFixtures.h"
#include "support/TempFolder.h"

class EnumerateAssets;

namespace platform {
class World;
}

namespace devtest {

// The four development archives in a temporary folder, small enough to read in a test:
//   bg     the viewer's background and one more
//   body   slot 0 large front/side (costume 1 and 2, hand pose 1 and 2), medium and small
//          front; slot 5 large front and side
//   emo    atlases "00".."05", "sub", "append"; faces of slots 0, 5 and 7; in "sub" also a
//          frame 04, a slot 44 and a name without a pattern; in "append" slot 0's parts, a bad
//          name and a slot 44
//   voice  00_0001..00_0003, 02_0003/5/7, 03_0012, 30_0001 (quarter-second tones)
// Each archive's entries can be replaced before Write.
struct PortraitFixture {
    testsupport::TempFolder folder;
    testsupport::ArchiveFixtures::Files bg, body, emo, voice;

    PortraitFixture();
    // Adds an atlas of the given sprites (each on the whole 4x4 picture) to emo.
    void Atlas(const std::string& name, const std::vector<std::string>& sprites);
    void Write();
    void Point(EnumerateAssets& e) const;
    // Steps the world until the enumerator is ready or has failed (at most maxFrames).
    static bool Load(platform::World& world, EnumerateAssets& e, int maxFrames = 600);
};

}  // namespace devtest

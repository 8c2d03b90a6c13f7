/*
 * Holds the content of four small archives in memory, packs it into a temporary folder and runs an
 * enumerator until it has loaded it. The constructor fills in the standard content, which the
 * enumerator tests count entry by entry, so a changed name here changes the numbers expected
 * there. A test edits the entries first, then calls Write, Point and Load in that order; an edit
 * after Write does not reach the packed archives.
 */
#include "PortraitFixture.h"

#include <chrono>
#include <thread>

#include "devtools/portrait/EnumerateAssets.h"
#include "platform/core/World.h"

namespace devtest {

PortraitFixture::PortraitFixture() {
    bg = {{"bg_01a-自宅_リビング（昼間）.png", "png"}, {"bg_02a-教室（昼）.png", "png"}};
    for (const char* b : {"c00_01a1", "c00_01a2", "c00_02a1", "c00_01b1", "b00_01a1", "00_01a1",
                          "c05_01a1", "c05_01b1"})
        body[std::string(b) + ".png"] = "png";
    // The order of these sixteen names matters: a test expects the first and the last of them at
    // positions 0 and 15 of slot 0's list.
    Atlas("00", {"C00_01A_01_E01", "C00_01A_01_E02", "C00_01A_01_E03", "C00_01A_01_M01",
                 "C00_01A_01_M02", "C00_01A_01_M03", "C00_01A_02_E01", "C00_01A_02_E02",
                 "C00_01A_02_M01", "00_01A_01_E01", "00_01A_02_E01", "00_02A_02_E01",
                 "00_01A_03_E01", "B00_01A_01_E01", "C00_01B_01_E01", "00_01B_01_E01"});
    Atlas("01", {"01_01A_01_E01"});
    Atlas("02", {"02_01A_01_E01"});
    Atlas("03", {"03_01A_01_E01"});
    Atlas("04", {"04_01A_01_E01"});
    Atlas("05", {"C05_01B_03_M02", "C05_01A_01_E01", "05_01A_01_E01", "05_01B_03_E01"});
    Atlas("sub", {"07_01A_01_E01", "C07_01A_01_E01", "C00_01A_01_E04", "44_01A_01_E01", "junk"});
    Atlas("append", {"00_01A-parts01_照れ", "C00_01A-parts01_照れ", "C00_01A-parts02_汗",
                     "C00_01B-parts01_照れ", "bad-parts", "44_01A-parts01_x"});
    // Slot 2 has gaps between its numbers, and slots 3 and 30 have one clip each, so a range and a
    // count can differ.
    for (const char* v :
         {"00_0001", "00_0002", "00_0003", "02_0003", "02_0005", "02_0007", "03_0012", "30_0001"})
        voice[std::string(v) + ".wav"] = "wav:0.25";
}

// Adds the two entries that make up an atlas, and replaces them if the name was used before.
// Sprite names go into the JSON as they are, so they must not contain quotes or backslashes.
void PortraitFixture::Atlas(const std::string& name, const std::vector<std::string>& sprites) {
    std::string json = "{\"image\":\"" + name + ".png\",\"sprites\":[";
    // The comma goes before every sprite but the first, so an empty list still gives a valid empty
    // array.
    for (size_t i = 0; i < sprites.size(); ++i)
        json +=
            (i ? "," : "") + std::string("{\"name\":\"") + sprites[i] + "\",\"rect\":[0,0,4,4]}";
    json += "]}";
    emo[name + ".png"] = "png";
    emo[name + ".atlas.json"] = json;
}

void PortraitFixture::Write() {
    testsupport::ArchiveFixtures::Pack(folder.Path(), "bg", bg);
    testsupport::ArchiveFixtures::Pack(folder.Path(), "body", body);
    testsupport::ArchiveFixtures::Pack(folder.Path(), "emo", emo);
    testsupport::ArchiveFixtures::Pack(folder.Path(), "voice", voice);
}

// The names must match those that Write packs under.
void PortraitFixture::Point(EnumerateAssets& e) const {
    e.bgPath = folder / "bg";
    e.bodyPath = folder / "body";
    e.emoPath = folder / "emo";
    e.voicePath = folder / "voice";
}

// Tests the state before each step, so an enumerator that has already finished costs no frame.
// False means either that it failed or that the frames ran out; Failed tells the two apart.
bool PortraitFixture::Load(platform::World& world, EnumerateAssets& e, int maxFrames) {
    for (int i = 0; i < maxFrames && !e.IsReady() && !e.Failed(); ++i) {
        world.Step();
        // Gives work that runs outside the step some real time; 600 frames add up to at least 0.18
        // seconds.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return e.IsReady();
}

}  // namespace devtest

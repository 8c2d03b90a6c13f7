// Saves that cannot be written, as a player meets them: advplayer plays the demo headless and
// writes its progress after about a thousand frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/render/Texture.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;
using testsupport::TempFolder;

constexpr int kFrames = 1300;  // past the first write of the progress file

// The pixels of the error text's colour in the top band of a screenshot.
int RedPixelsAtTheTop(const std::string& png) {
    auto shot = platform::Texture::Load(png, true);
    if (!shot) return -1;
    int red = 0;
    const std::vector<uint8_t>& p = shot->Pixels();
    // Textures keep their bottom row first: the top band is the last rows.
    for (int y = shot->Height() - 120; y < shot->Height(); ++y) {
        for (int x = 0; x < shot->Width(); ++x) {
            const uint8_t* px = &p[(static_cast<size_t>(y) * shot->Width() + x) * 4];
            if (px[0] > 180 && px[1] < 120 && px[2] < 120) ++red;
        }
    }
    return red;
}

PlayerRun PlayWithSaves(const std::string& saves, const std::string& shot) {
    return PlayerRun::Play({"--frames", std::to_string(kFrames), "--save-dir", saves, "--start",
                            "scene_00-01", "--screenshot-at",
                            std::to_string(kFrames) + ":" + shot});
}

TEST(SaveFailureRun, ASaveThatCannotBeWrittenIsShownOnScreenAndALeftoverIsCleared) {
    TempFolder work;
    // The save folder cannot be made: a file stands where its parent should be.
    ASSERT_TRUE(platform::File::WriteAllText(work / "file", "x"));
    const PlayerRun failing = PlayWithSaves(work / "file/saves", work / "failing.png");
    ASSERT_EQ(failing.status, 0) << failing.errors;
    EXPECT_NE(failing.errors.find("SaveDataIO: cannot create folder"), std::string::npos)
        << failing.errors;
    EXPECT_GT(RedPixelsAtTheTop(work / "failing.png"), 200) << "the error is on the screen";

    // A folder left where the progress file's temporary file goes once failed every save.
    ASSERT_TRUE(platform::File::MakeFolder(work / "saves/glb.tmp/inside"));
    const PlayerRun cleared = PlayWithSaves(work / "saves", work / "cleared.png");
    ASSERT_EQ(cleared.status, 0) << cleared.errors;
    EXPECT_EQ(cleared.errors.find("SaveDataIO"), std::string::npos) << cleared.errors;
    EXPECT_TRUE(platform::File::Exists(work / "saves/glb"));
    EXPECT_FALSE(platform::File::FolderExists(work / "saves/glb.tmp"));
    EXPECT_EQ(RedPixelsAtTheTop(work / "cleared.png"), 0) << "no error, nothing shown";
}

}  // namespace

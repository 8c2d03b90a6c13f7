// The options screen in the whole program: opened from the title, walked through its pages with
// scripted input, left again; what it changed is in "env" and is in force at the next start.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// The title shows at frame 1090 of a first launch; its list slides in, then Down three times
// and Ok decide its OPTION.
constexpr const char* kWalk = R"(1120 Down
1123 Down
1126 Down
1130 Ok
1160 Down
1165 Down
1170 Down
1175 Right
1190 Next
1210 Down
1230 Next
1240 Right
1245 Right
1250 Right
1255 Right
1260 Right
1265 Right
1280 tap 1015 120
1310 Ok
1330 Down
1335 Down
1340 Down
1345 Ok
1370 Cancel
1390 Cancel
)";

}  // namespace

TEST(OptionsRun, ChangesMadeFromTheTitleAreSavedAndInForceAtTheNextStart) {
    testsupport::TempFolder work;
    const std::string saves = work / "saves";
    struct Shot {
        int frame;
        const char* name;
    };
    const Shot shots[] = {{1180, "options_system"},
                          {1220, "options_sound"},
                          {1275, "options_voice_middle"},
                          {1360, "options_config_keylist"}};
    std::vector<std::string> arguments{"--frames", "1410", "--save-dir", saves, "--trace"};
    testsupport::ScreenshotCheck::AddArguments(arguments, shots, work.Path());
    const PlayerRun first = PlayerRun::Play(arguments, kWalk);
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_LT(first.FrameOf("startup title"), 1100);
    const std::vector<std::string> expected{
        "options open",          "options tab SYSTEM",     "options system 3 9",
        "options tab SOUND",     "options sound 0 4",      "options tab VOICE",
        "options tab CONFIG",    "options keylist open 0", "options key 0 3",
        "options keylist close", "options return top",     "options env"};
    EXPECT_EQ(first.Events({"options"}), expected);
    EXPECT_TRUE(first.Has("menu ShowTopMenu 3"));

    std::string env;
    ASSERT_TRUE(platform::File::ReadAllText(saves + "/env", env));
    for (const char* field : {"\"textSpeed\":9", "\"bgmValue\":4", "\"skip\":3", "\"menu\":0"})
        EXPECT_NE(env.find(field), std::string::npos) << field << " in " << env;

    testsupport::ScreenshotCheck{.blankTitleNotice = true}.ExpectAll(shots, work.Path());

    // A fresh player with these options, started straight in the story: Home (the X key) now
    // toggles skip, and Page Down (R) is the menu button.
    const std::string next = work / "next";
    std::filesystem::create_directories(next);
    std::filesystem::copy_file(saves + "/env", next + "/env");
    const PlayerRun second = PlayerRun::Play(
        {"--frames", "320", "--save-dir", next, "--trace", "--start", "scene_00-01"},
        std::string("200 key Home\n300 key Home\n"));
    ASSERT_EQ(second.status, 0) << second.errors;
    const int64_t started = second.FrameOf(" start scene_00-01");
    ASSERT_GE(started, 0);
    ASSERT_LT(started, 200);
    EXPECT_EQ(second.FrameOf("window mode Skip"), 200);
    EXPECT_EQ(second.FrameOf("window mode Normal"), 300);
    EXPECT_FALSE(second.Has("menu ShowGameMenu"));
}

TEST(OptionsRun, FromTheInGameMenuAndTheProgramEndingWithTheScreenOpen) {
    testsupport::TempFolder saves;
    // The story's Menu opens the in-game menu on BACK; Up reaches its OPTION; the run ends with
    // the options still open after the music went one step down.
    const PlayerRun run = PlayerRun::Play(
        {"--frames", "300", "--save-dir", saves.Path(), "--start", "scene_00-01", "--trace"},
        std::string("200 key Home\n225 Up\n230 Ok\n260 Next\n280 Down\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Has("menu ShowGameMenu 6"));
    EXPECT_TRUE(run.Has("menu ShowOptionMenu 11"));
    EXPECT_TRUE(run.Has("options sound 0 4"));
    EXPECT_FALSE(run.Has("options return game"));
    std::string env;
    ASSERT_TRUE(platform::File::ReadAllText(saves / "env", env));
    EXPECT_NE(env.find("\"bgmValue\":4"), std::string::npos) << env;
}

// The demo prologue's name entry, played by the whole program headless with scripted keys and
// taps, and checked through its trace: the new name comes back in the next message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/File.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// A confirm every 20 frames from frame 100 on, before `until`.
std::string Confirms(int64_t until) {
    std::string input;
    for (int64_t f = 100; f < until; f += 20)
        input += std::to_string(f) + " Ok\n";
    return input;
}

}  // namespace

TEST(NameEntryRun, ThePrologueAsksForTheNameAndItsNextLineUsesIt) {
    testsupport::TempFolder saves;
    const std::vector<std::string> player{"--save-dir", saves.Path(), "--start", "scene_00-01",
                                          "--trace"};
    // Where the prologue, read line by line, opens the name entry.
    std::vector<std::string> probe = player;
    probe.insert(probe.end(), {"--frames", "1500"});
    const PlayerRun first = PlayerRun::Play(probe, Confirms(1500));
    ASSERT_EQ(first.status, 0) << first.errors;
    const int64_t opened = first.FrameOf("nameinput オルレン");
    ASSERT_GT(opened, 100) << ::testing::PrintToString(first.lines);

    // The same reading up to there; then, once the opening fade has handed over the keys:
    std::string input = Confirms(opened);
    int64_t f = opened + 30;
    auto at = [&](const std::string& event) {
        input += std::to_string(f) + " " + event + "\n";
        f += 8;
    };
    at("Cancel");  // opened by the script: only the sound
    for (int i = 0; i < 4; ++i)
        at("Log");  // delete the default name
    at("Load");     // an empty name is refused
    at("Ok");       // あ opens its page
    at("Right");
    at("Right");
    at("Ok");      // ア
    at("Cancel");  // back to the index, on あ
    at("Right");
    at("Ok");  // い opens its page
    at("Right");
    at("Right");
    at("Ok");            // イ
    at("Next");          // the Latin page
    at("Ok");            // Ａ
    at("Log");           // and away again
    at("tap 1110 628");  // 決定: the confirm dialog
    f += 10;
    at("tap 500 460");  // はい
    const int64_t confirmed = f;
    for (f += 20; f < confirmed + 200; f += 20)
        input += std::to_string(f) + " Ok\n";

    std::vector<std::string> arguments = player;
    arguments.insert(arguments.end(), {"--frames", std::to_string(confirmed + 200)});
    const PlayerRun run = PlayerRun::Play(arguments, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.FrameOf("nameinput オルレン"), opened);
    const std::vector<std::string> expected{
        "nameinput オルレン",       "nameinput text オルレン", "nameinput page 0",
        "nameinput text オルレ",    "nameinput text オル",     "nameinput text オ",
        "nameinput text ",          "nameinput page 3",        "nameinput text ア",
        "nameinput page 0",         "nameinput page 4",        "nameinput text アイ",
        "nameinput page 1",         "nameinput text アイＡ",   "nameinput text アイ",
        "nameinput dialog confirm", "nameinput dialog yes",    "nameinput exit アイ story",
    };
    EXPECT_EQ(run.Events({"nameinput"}), expected) << run.errors;
    EXPECT_EQ(run.Count("se NG"), 1);
    EXPECT_GE(run.Count("se Cancel"), 1);
    // The story goes on at once with the new name.
    const int64_t left = run.FrameOf("nameinput exit");
    const int64_t next = run.FrameOf("message ");
    EXPECT_GT(run.FrameOf("[ミオ] あの……アイさん、ですよね。図書委員の、ミオです。"), 0)
        << ::testing::PrintToString(run.Starting("message"));
    EXPECT_EQ(run.FrameOf("[ミオ] あの……アイさん"), left);
    EXPECT_LT(next, left);
    std::string glb;
    ASSERT_TRUE(platform::File::ReadAllText(saves / "glb", glb));
    EXPECT_NE(glb.find("\"playerName\":\"アイ\""), std::string::npos);
}

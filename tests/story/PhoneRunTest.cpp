// The story phone in the demo: the prologue's second branch as a player walks it, headless with
// scripted input. A call rings and is answered, the old phone's passcode pad is answered wrong
// and then right, each jumping the script, and a mail thread of bubbles fills and slides; the
// screens at those moments must match the reference pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "platform/io/File.h"
#include "support/ContentServer.h"
#include "support/PlayerRun.h"
#include "support/ScreenshotCheck.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

const std::string kContent = std::string(ADV_BUILD_DIR) + "/content";

TEST(PhoneRun, TheCallThePadAndTheMailThreadOfThePrologue) {
    ASSERT_TRUE(platform::File::Exists(kContent + "/" + AssetBundleManager::ListFileName))
        << "no demo content in " << kContent << " (scripts/build makes it)";
    testsupport::TempFolder work;
    const std::vector<std::string> player{"--content", kContent,      "--save-dir", work / "saves",
                                          "--start",   "scene_00-03", "--trace"};
    // The story begins once the archives are open; the frames below count from its start.
    std::vector<std::string> probe = player;
    probe.insert(probe.end(), {"--frames", "120"});
    const PlayerRun traced = PlayerRun::Play(probe);
    ASSERT_EQ(traced.status, 0) << traced.errors;
    const int64_t start = traced.FrameOf(" start scene_00-03");
    ASSERT_GE(start, 0) << ::testing::PrintToString(traced.lines);

    // Ok every 20 frames: it reads the call and types 5555 on the pad, which is wrong; once the
    // pad opens again (frame 664) the keys type 5832, and Ok reads on.
    std::string input;
    auto press = [&](int64_t frame, const char* button) {
        input += std::to_string(start + frame) + " " + button + "\n";
    };
    int frame = 64;
    for (; frame <= 664; frame += 20)
        press(frame, "Ok");
    for (const char* key : {"Ok", "Down", "Ok", "Up", "Up", "Right", "Ok", "Left", "Ok"}) {
        press(frame, key);
        frame += 20;
    }
    for (; frame < 1400; frame += 20)
        press(frame, "Ok");
    struct Shot {
        int frame;
        const char* name;
        const char* what;
    };
    const Shot shots[] = {
        {150, "phone_incoming", "the call rings on the call face"},
        {250, "phone_video", "the answered video call"},
        {766, "phone_pad", "the passcode pad with two dots"},
        {940, "phone_lock", "the lock screen with the mail pop-up"},
        {1240, "phone_thread", "the mail thread after its switch to the bottom"},
    };
    std::vector<std::string> run = player;
    run.insert(run.end(), {"--frames", std::to_string(start + 1420)});
    testsupport::ScreenshotCheck::AddArguments(run, shots, work.Path(), start);
    const PlayerRun played = PlayerRun::Play(run, input);
    ASSERT_EQ(played.status, 0) << played.errors;

    // The call: rings, is answered 15 frames after the answer, ends.
    const int64_t answer = played.FrameOf("phone call mode 1");
    ASSERT_GT(answer, played.FrameOf("phone call mode 0"));
    EXPECT_EQ(played.FrameOf("phone call answered"), answer + 15);
    EXPECT_TRUE(played.Has("phone call mode 6"));
    // The pad: wrong first, then right, each continuing at its label.
    EXPECT_EQ(played.Starting("passcode ")[4], "passcode wrong -> scene_00-09");
    EXPECT_EQ(played.Count("passcode wrong"), 1)
        << ::testing::PrintToString(played.Starting("passcode"));
    EXPECT_EQ(played.FrameOf("jump scene_00-09"), played.FrameOf("passcode wrong"));
    EXPECT_TRUE(played.Has("passcode right -> scene_00-08"));
    EXPECT_EQ(played.FrameOf("jump scene_00-08"), played.FrameOf("passcode right"));
    // The mail: the lock screen, the thread of seven texts, a typing indicator and the picture.
    EXPECT_LT(played.FrameOf("phone mail mode 0"), played.FrameOf("phone mail mode 1"));
    EXPECT_EQ(played.Count("phone bubble mail left"), 4);
    EXPECT_EQ(played.Count("phone bubble mail right"), 3);
    EXPECT_TRUE(played.Has("phone bubble mail picture icon 1 mailText_0606_02_01"));
    EXPECT_EQ(played.Count("phone leader mail left"), 1);
    // The thread outgrew its window before the last bubbles and slid to the bottom, once.
    EXPECT_EQ(played.Count("phone thread bottom Mail"), 1);
    EXPECT_LT(played.FrameOf("phone thread bottom Mail"),
              played.FrameOf("phone bubble mail picture"));
    EXPECT_FALSE(played.Has("phone bubble mail missing"));
    EXPECT_TRUE(played.Has("jump scene_00-04")) << "the story goes on after the phone";
    EXPECT_EQ(played.errors.find("Not Found"), std::string::npos) << played.errors;

    testsupport::ScreenshotCheck{}.ExpectAll(shots, work.Path());
}

// The second finale ends on a direct message: the lock screen's pop-up of the finale's app, the
// app, then its thread, where each typing indicator gives way to the message after it. The
// finale's archives come from the project's content server first.
TEST(PhoneRun, TheFinaleDirectMessagesComeAfterTheirTypingIndicators) {
    testsupport::ContentServer server(std::string(ADV_BUILD_DIR) + "/content-server");
    ASSERT_TRUE(server.Running());
    testsupport::TempFolder work;
    // Ok every 30 frames answers the download's dialogs, then reads the story. The archives come
    // in real time while the headless frames run as fast as they can, so the run ends where the
    // story jumps on; 6,000 frames is only the bound (about 1,600 are used).
    std::string input;
    for (int frame = 150; frame <= 6000; frame += 30)
        input += std::to_string(frame) + " Ok\n";
    const PlayerRun played =
        PlayerRun::Play({"--frames", "6000", "--trace", "--save-dir", work / "saves",
                         "--content-server", server.Url(), "--start", "scene_16-01"},
                        input, "jump end");
    ASSERT_EQ(played.status, 0) << played.errors;
    ASSERT_TRUE(played.Has("start scene_16-01")) << ::testing::PrintToString(played.lines);

    const std::vector<std::string> phone = played.Starting("phone ");
    const std::vector<std::string> expected{
        "phone mail mode 2",  // the lock screen with the app's pop-up
        "phone mail mode 3",  // the app
        "phone mail mode 4",  // its direct messages
        "phone leader dm left",
        "phone bubble dm left icon 1 mailText_1601_01_01",
        "phone leader dm right",
        "phone bubble dm right icon 0 mailText_1601_01_02",
        "phone bubble dm right icon 0 mailText_1601_01_03",
        "phone leader dm left",
        "phone bubble dm left icon 1 mailText_1601_01_04",
        "phone leader dm right",
        "phone thread bottom Dm",  // the indicator makes the thread taller than its window
        "phone bubble dm right icon 0 mailText_1601_01_05",
        "phone mail mode -1",  // blacked out and hidden
    };
    EXPECT_EQ(phone, expected);
    EXPECT_TRUE(played.Has("jump end")) << "the story goes on after the phone";
    EXPECT_EQ(played.errors.find("Not Found"), std::string::npos) << played.errors;
}

}  // namespace

// Whole-program runs of the development tools: the portrait viewer walked by taps, and the
// start scene's development buttons changing the progress file.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/widgets/EntryPointDebug.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where the label panel puts a label's button: one row of groups per two-digit chapter
// number, each a grid of 8 columns of 150 x 30 cells 4 apart, the groups 4 apart from the top
// left of the panel's content (18, 18). Its id is the label's line in the label list.
struct LabelButton {
    int id = 0;
    int x = 0;
    int y = 0;
    size_t groups = 0;
};

LabelButton FindLabelButton(const std::vector<std::string>& ids, const std::string& wanted) {
    LabelButton found;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == wanted) found.id = static_cast<int>(i) + 1;
    }
    const auto groups = EntryPointDebug::GroupLabels(ids);
    found.groups = groups.size();
    int top = 72;  // the panel starts below the counter (64 from the top), its rows 8 lower
    for (const auto& group : groups) {
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i] != wanted) continue;
            found.x = 18 + static_cast<int>(i % 8) * 154 + 75;
            found.y = top + static_cast<int>(i / 8) * 34 + 15;
            return found;
        }
        top += static_cast<int>((group.size() + 7) / 8) * 34;
    }
    found.id = 0;
    return found;
}

TEST(DevtoolsRun, ThePortraitViewerPlaysVoicesOneAfterAnotherWithLipSync) {
    // Play (voice 1 of slot 0, Next on), face 02, then the cast window: slot 5, and close.
    const PlayerRun run = PlayerRun::Play(
        {"--frames", "960", "--trace", "--scene", "dev/PortraitChecker"},
        "30 tap 245 140\n60 tap 118 260\n900 tap 65 40\n910 tap 802 70\n920 tap 1040 647\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const int64_t ready = run.FrameOf("portrait ready");
    const int64_t first = run.FrameOf("portrait voice 00_0001");
    const int64_t second = run.FrameOf("portrait voice 00_0002");
    ASSERT_GE(ready, 0);
    EXPECT_GT(first, ready);
    EXPECT_GT(second, first);
    EXPECT_GT(run.FrameOf("portrait voice 00_0003"), second);
    EXPECT_GT(run.FrameOf("portrait emotion 02"), first);
    // The mouth opens fully and closes again while the first voice plays.
    int opened = 0, closed = 0;
    for (const std::string& line : run.lines) {
        const int64_t frame = std::stoll(line);
        if (frame <= first || frame >= second) continue;
        opened += line.ends_with("portrait mouth 2");
        closed += line.ends_with("portrait mouth 0");
    }
    EXPECT_GT(opened, 2);
    EXPECT_GT(closed, 0);
    EXPECT_GT(run.FrameOf("portrait actor 5 borrows 5"), 900);
    EXPECT_EQ(run.Count("NOT FOUND"), 0);
}

TEST(DevtoolsRun, TheStartScenesButtonsUnlockAndClearTheProgressAndPickTheStartLabel) {
    testsupport::TempFolder saves;
    // "Unlock all" at the bottom left, once the logos have begun.
    const PlayerRun unlocked = PlayerRun::Play(
        {"--frames", "330", "--trace", "--dev", "--save-dir", saves.Path()}, "300 tap 80 688\n");
    ASSERT_EQ(unlocked.status, 0) << unlocked.errors;
    EXPECT_GE(unlocked.FrameOf("dev debugall"), 300);
    const std::string all = ReadFile(saves / "glb");
    EXPECT_NE(all.find("\"complete\":true"), std::string::npos);
    EXPECT_EQ(all.find("\"complete\":false"), std::string::npos);

    // "Clear all", then the label panel and its scene_02-01 button, found by its label.
    std::vector<std::string> ids;
    std::ifstream labels(std::string(ADV_BUILD_DIR) + "/content/sk_ep0_label_2.txt");
    for (std::string label; std::getline(labels, label);)
        ids.push_back(label);
    const LabelButton pick = FindLabelButton(ids, "scene_02-01");
    ASSERT_GT(pick.id, 0);
    const PlayerRun cleared =
        PlayerRun::Play({"--frames", "360", "--trace", "--dev", "--save-dir", saves.Path()},
                        "300 tap 230 688\n320 tap 380 688\n340 tap " + std::to_string(pick.x) +
                            " " + std::to_string(pick.y) + "\n");
    ASSERT_EQ(cleared.status, 0) << cleared.errors;
    EXPECT_GE(cleared.FrameOf("dev debugclr"), 300);
    EXPECT_GE(cleared.FrameOf("dev labels open " + std::to_string(pick.groups) + " groups"), 320);
    EXPECT_GE(cleared.FrameOf("dev label scene_02-01 -> " + std::to_string(pick.id)), 340);
    const std::string none = ReadFile(saves / "glb");
    EXPECT_EQ(none.find("\"complete\":true"), std::string::npos);
    // Only the prologue stays open (only episodes have "complete").
    EXPECT_NE(none.find("\"episode\":[{\"isOpen\":true,"), std::string::npos);
    size_t open = 0;
    for (size_t at = none.find("\"isOpen\":true,\"complete\""); at != std::string::npos;
         at = none.find("\"isOpen\":true,\"complete\"", at + 1))
        ++open;
    EXPECT_EQ(open, 1u);
}

}  // namespace

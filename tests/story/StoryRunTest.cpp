// Whole-program runs: advplayer plays a compiled story headless with scripted input, and the
// trace it prints tells what it showed and decided.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GlobalData.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kScripts = std::filesystem::path(ADV_TEST_FIXTURES) / "scripts";

struct PlayResult {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;

    // Trace lines of these kinds, without their frame numbers.
    std::vector<std::string> Events(std::initializer_list<std::string_view> kinds) const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            const std::string event = line.substr(line.find(' ') + 1);
            for (std::string_view kind : kinds) {
                if (event.rfind(std::string(kind) + " ", 0) == 0 || event == kind) {
                    out.push_back(event);
                    break;
                }
            }
        }
        return out;
    }
    int64_t FrameOf(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return std::stoll(line);
        }
        return -1;
    }
};

class StoryRun : public ::testing::Test {
protected:
    void SetUp() override {
        Tellmark::Tools::ScenarioCompiler compiler;
        ASSERT_TRUE(compiler.AddSourceFile(kScripts / "story_run.sks"));
        auto compiled = compiler.Compile();
        ASSERT_TRUE(compiled.has_value());
        std::string error;
        ASSERT_TRUE(compiled->WriteTo(content.Path(), error)) << error;
    }

    PlayResult Play(int frames, const std::string& input, const std::string& extra = "") {
        const std::string inputFile = work / "input.txt";
        EXPECT_TRUE(platform::File::WriteAllText(inputFile, input));
        const std::string errFile = work / "stderr.txt";
        const std::string command = std::string(ADV_BUILD_DIR) + "/advplayer --headless" +
                                    " --frames " + std::to_string(frames) + " --content " +
                                    content.Path() + " --save-dir " + saves.Path() + " --input " +
                                    inputFile + " --trace " + extra + " 2>" + errFile;
        PlayResult run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::string out;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        run.status = pclose(pipe);
        for (size_t start = 0; start < out.size();) {
            const size_t lf = out.find('\n', start);
            run.lines.push_back(out.substr(start, lf - start));
            if (lf == std::string::npos) break;
            start = lf + 1;
        }
        platform::File::ReadAllText(errFile, run.errors);
        return run;
    }

    testsupport::TempFolder content;
    testsupport::TempFolder saves;
    testsupport::TempFolder work;
};

}  // namespace

TEST_F(StoryRun, ScriptedInputReadsTheStoryThroughItsBranchToTheEnd) {
    std::string input;
    ASSERT_TRUE(platform::File::ReadAllText(kScripts / "story_run.input", input));
    const PlayResult run = Play(300, input);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{
        "message 1 朝が来た。",
        "message 2 [ヴァルデク] おはよう、オルレン。",
        "set route = 2",
        "jump scene_00-03 if route == 2: taken",
        "message 4 [レンノ] こっちだ、オルレン。",
        "set g_prologue_readed = 0",
        "message 5 おわり。",
        "jump end",
        "end",
    };
    EXPECT_EQ(run.Events({"message", "set", "jump", "end"}), expected) << run.errors;
    // Each message waits for its Ok.
    EXPECT_EQ(run.FrameOf("message 1 "), 1);
    EXPECT_EQ(run.FrameOf("message 2 "), 60);
    EXPECT_EQ(run.FrameOf("message 4 "), 120);
    EXPECT_EQ(run.FrameOf("message 5 "), 180);
    EXPECT_EQ(run.FrameOf(" end"), 240);

    // The progress file was written by the flag, after the texts before it had been read.
    platform::StorageFolders::SetSaveRoot(saves.Path());
    GlobalData glb;
    glb.Init();
    ASSERT_EQ(GlobalData::ReadSaveData(), SaveDataIO::ReadResult::Loaded);
    platform::StorageFolders::SetSaveRoot("");
    const std::vector<bool>& read = GlobalData::AlreadyRead();
    ASSERT_GE(read.size(), 6u);
    EXPECT_TRUE(read[1]);
    EXPECT_TRUE(read[2]);
    EXPECT_FALSE(read[3]);
    EXPECT_TRUE(read[4]);
    EXPECT_TRUE(GlobalData::Episode()[0].readed);
}

TEST_F(StoryRun, WithoutInputTheFirstMessageWaits) {
    const PlayResult run = Play(200, "");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.Events({"message", "end"}), std::vector<std::string>{"message 1 朝が来た。"});
}

TEST_F(StoryRun, TheStoryStartsAtTheLabelAsked) {
    const PlayResult run = Play(90, "40 Ok\n", "--start scene_00-03");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{"message 4 [レンノ] こっちだ、オルレン。",
                                            "set g_prologue_readed = 0", "message 5 おわり。"};
    EXPECT_EQ(run.Events({"message", "set"}), expected);
    const PlayResult unknown = Play(10, "", "--start scene_99-99");
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.errors.find("scene_99-99"), std::string::npos) << unknown.errors;
}

TEST_F(StoryRun, QuickSaveAndLoadButtons) {
    // Load before any quick save is refused; Save while a message waits records it; Load then
    // asks first.
    const PlayResult run = Play(120, "30 Load\n60 Save\n90 Load\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{
        "se NG", "dialog 0 ok クイックセーブしました",
        "dialog 1 yesno クイックロードしても\\nよろしいですか？"};
    EXPECT_EQ(run.Events({"se", "dialog"}), expected);
    EXPECT_EQ(run.FrameOf("se NG"), 30);
}

// The title's loading dialog: a decision made while the archives are closed opens them behind
// the dialog and is then repeated, silently; an archive that does not open ends, after one
// pass, in the error dialog, and the title stays usable.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TopMenuFixture.h"
#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "platform/io/File.h"
#include "support/ArchiveFixtures.h"
#include "support/LogCapture.h"

using platform::Key;
using Kind = TopMenuButtonKind;

namespace {

constexpr const char* kKinds[] = {"bg", "bgm", "bgmov", "body", "emo",
                                  "cg", "cut", "movie", "se", "voice"};

class TopMenuLoadingTest : public testsupport::TopMenuFixture {
protected:
    // Chapter-1 archives in the package (the broken one is not an archive at all), chapter 2
    // onward not downloaded.
    void WriteArchives(const std::string& broken = "") {
        std::string ch1;
        std::string ch2;
        for (const char* kind : kKinds) {
            const std::string name = std::string(kind) + "_1";
            ch1 += std::string(ch1.empty() ? "" : ", ") + "\"" + kind + "\": \"" + name + "\"";
            ch2 += std::string(ch2.empty() ? "" : ", ") + "\"" + kind + "\": \"" + kind + "_2\"";
            if (kind == broken) {
                ASSERT_TRUE(platform::File::WriteAllText(story.content / name, "not an archive"));
            } else {
                testsupport::ArchiveFixtures::Pack(story.content.Path(), name, {{"a.txt", "a"}});
            }
        }
        ASSERT_TRUE(platform::File::WriteAllText(
            story.content / AssetBundleManager::ListFileName,
            "{\"chapter\": {\"android\": {\"bundles\": [{" + ch1 + "}, {" + ch2 + "}]}}}"));
        platform::SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        story.Step();
        ASSERT_TRUE(AssetBundleManager::HasArchives());
    }
    void TearDown() override {
        AssetLoader::Dispose();
        TopMenuFixture::TearDown();
    }
    // Steps (giving the archive thread time) until the trace has the line `times` times.
    bool StepUntilTraced(const std::string& line, int frames = 600, int times = 1) {
        for (int i = 0; i < frames && Traced(line) < times; ++i) {
            story.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Traced(line) >= times;
    }
    int Traced(const std::string& line) const {
        int n = 0;
        for (const std::string& e : story.Events())
            n += e == line;
        return n;
    }
    bool Shown(const platform::Ref<platform::SceneObject>& list) const {
        return list && list->ActiveSelf();
    }
};

TEST_F(TopMenuLoadingTest, ADecisionWithTheArchivesClosedIsRepeatedSilentlyAfterTheDialog) {
    WriteArchives();
    Show(Kind::Gallery);
    ASSERT_FALSE(AssetLoadCheck::IsLoaded(true, true));
    Press(Key::Return);
    EXPECT_TRUE(story.Traced("loading open"));
    EXPECT_FALSE(title->Decided()) << "the decision waits for the dialog";
    EXPECT_TRUE(Shown(title->selectMenu));
    ASSERT_TRUE(StepUntilTraced("title switch gallery"));
    EXPECT_TRUE(AssetLoadCheck::IsLoaded(true, true));
    EXPECT_EQ(Traced("title decide 2"), 2) << "decided once more when the dialog closed";
    EXPECT_TRUE(title->Decided());
    const std::vector<std::string> asked = Requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "se Decide"), 1)
        << ::testing::PrintToString(asked);
    story.Step(60);
    EXPECT_EQ(SelectedName(), "Photo");
    EXPECT_EQ(Traced("loading open"), 1);
}

TEST_F(TopMenuLoadingTest, AnArchiveThatDoesNotOpenEndsInTheErrorDialogAndTheTitleStaysUsable) {
    WriteArchives("cg");
    Show(Kind::Gallery);
    testsupport::LogCapture log;
    Press(Key::Return);
    ASSERT_TRUE(StepUntilTraced("loading failed cg -"));
    EXPECT_EQ(Traced("loading open"), 1) << "one pass, not a loop";
    EXPECT_TRUE(log.Contains("The archives did not open: chapter 1 cg"));
    EXPECT_FALSE(title->Decided());
    EXPECT_FALSE(Shown(title->galleryMenu));
    ASSERT_TRUE(title->nowDialog);
    // Its OK closes it, and the button decided is selected again.
    story.Step(40);
    Press(Key::Return);
    ASSERT_TRUE(StepUntilTraced("title select 2", 120, 2));
    EXPECT_EQ(SelectedName(), "Gallery");
    // A new decision is a new pass.
    story.Step(5);
    Press(Key::Return);
    EXPECT_EQ(Traced("loading open"), 2);
}

}  // namespace

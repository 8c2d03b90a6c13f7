#include "content/startup/StoryState.h"

#include <gtest/gtest.h>

#include <string>

#include "content/AssetLoader.h"
#include "content/StoryTrace.h"
#include "engine/AdvMain2.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "platform/io/StorageFolders.h"
#include "presentation/ChoiceMenuManager.h"
#include "support/StoryWorld.h"

namespace {

constexpr const char* kStory = R"(
*scene_00-01
"first"
jump end
========
*end
)";

// The program, the tests and the benchmarks all set the story up through StoryState; whatever a
// run leaves in class-wide state must be gone when it goes, or the next run starts dirty.
TEST(StoryState, SetsTheStoryUpAndPutsEveryStoryWideValueBack) {
    const std::string contentBefore = platform::StorageFolders::ContentPath();
    {
        testsupport::StoryWorld story(kStory);
        // Set up as the program is: the records registered, the script read, the input made.
        EXPECT_EQ(Global::instance, &story.state.global);
        EXPECT_EQ(ContentsDatabase::instance, &story.state.contents);
        EXPECT_EQ(MovieDatabase::instance, &story.state.movies);
        EXPECT_EQ(EnvironmentData::instance, &story.state.env);
        EXPECT_EQ(GlobalData::instance, &story.state.glb);
        EXPECT_EQ(PlayingData::instance, &story.state.ply);
        EXPECT_EQ(FilterColorDatabase::instance, &story.state.filters);
        EXPECT_GT(AssetLoader::GetLabelID("end"), 0);
        EXPECT_TRUE(MyInput::Exists());
        // A text the script has not named yet counts as read, as in the program.
        EXPECT_TRUE(GlobalData::IsAlreadyRead(1));

        story.Start();
        ASSERT_NE(story.adv, nullptr);
        EXPECT_EQ(ChoiceMenuManager::Listener(), story.adv);
        EXPECT_NE(MenuHost::Get(), nullptr);
        EXPECT_TRUE(ScriptCommandBuffer::IsEntryTextID(1)) << "the first message was fetched";
        EXPECT_TRUE(StoryTrace::Enabled());
        ChoiceMenuManager::selectWait = true;
    }
    EXPECT_EQ(Global::instance, nullptr);
    EXPECT_EQ(ContentsDatabase::instance, nullptr);
    EXPECT_EQ(MovieDatabase::instance, nullptr);
    EXPECT_EQ(EnvironmentData::instance, nullptr);
    EXPECT_EQ(GlobalData::instance, nullptr);
    EXPECT_EQ(PlayingData::instance, nullptr);
    EXPECT_EQ(FilterColorDatabase::instance, nullptr);
    EXPECT_TRUE(AssetLoader::labelIDs.empty());
    EXPECT_FALSE(ScriptCommandBuffer::IsEntryTextID(1));
    EXPECT_FALSE(StoryTrace::Enabled());
    EXPECT_FALSE(ChoiceMenuManager::selectWait);
    EXPECT_EQ(ChoiceMenuManager::Listener(), nullptr);
    EXPECT_EQ(MenuHost::Get(), nullptr);
    EXPECT_EQ(platform::StorageFolders::ContentPath(), contentBefore);
}

}  // namespace

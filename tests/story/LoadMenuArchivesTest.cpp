// The load menu over the demo content, whose chapter-1 archives come with the package and whose
// chapter-2 archives are downloaded: a slot is loaded only once its archives are open, behind
// the loading dialog, and a chapter-1 slot never asks the content server.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/PlayingData.h"
#include "content/StoryTrace.h"
#include "content/startup/StoryState.h"
#include "engine/GameComponents.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/host/MenuManager.h"
#include "menus/saveload/LoadMenu.h"
#include "menus/saveload/SaveLoadDialog.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/RgbImage.h"
#include "platform/io/StorageFolders.h"
#include "platform/ui/Text.h"
#include "support/MenuInput.h"
#include "support/TempFolder.h"

namespace {

using platform::SceneObject;

const std::string kContent = std::string(ADV_BUILD_DIR) + "/content";
const std::string kServer = std::string(ADV_BUILD_DIR) + "/content-server/velmora/android";
const std::string kResources = std::string(ADV_BUILD_DIR) + "/data/resources";

class LoadMenuArchives : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::File::Exists(kContent + "/" + AssetBundleManager::ListFileName))
            << "no demo content in " << kContent << " (scripts/build makes it)";
        GameComponents::Register();
        platform::StorageFolders::SetContentPath(kContent);
        platform::StorageFolders::SetSaveRoot(saves.Path());
        platform::Resources::SetBuiltinFolder(kResources);
        state.SetUp({.readSaves = false, .loadTables = false});
        testsupport::MenuInput::Attach(world);
        testsupport::MenuInput::MakeEventSystem();
        StoryTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
        AssetLoader::SetupNow();
        SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        world.Step();
        ASSERT_TRUE(AssetBundleManager::IsReady());
        ASSERT_FALSE(AssetLoader::IsLoadedAssetBundles(false, false)) << "nothing open yet";
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }
    void TearDown() override { StoryTrace::SetSink({}); }

    // A used slot at that text.
    static void Use(int slot, int32_t position) {
        PlayingSaveData& s = PlayingData::SaveDatas()[static_cast<size_t>(slot)];
        s.screenShotImage = std::make_shared<platform::RgbImage>(4, 4);
        s.messageText = "saved";
        s.saveTime = 100 + slot;
        s.position = position;
    }
    // The first text of chapter 2 onward.
    static int32_t FirstChapterTwoText() {
        for (int32_t t = 1; t < 100000; ++t) {
            if (AssetLoader::IsCh2OrLaterFromTextID(t)) return t;
        }
        return -1;
    }
    LoadMenu* Open() {
        auto* menu = platform::Template::Load("LoadMenu").Instantiate<LoadMenu>(nullptr);
        world.StepFrames(14);
        return menu;
    }
    // Steps until the load menu asks its question; the dialogs seen on the way are traced.
    SaveLoadDialog* StepUntilTheQuestion(LoadMenu* menu, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            if (auto* q = menu->Owner()->GetComponentInChildren<SaveLoadDialog>()) return q;
            world.Step();
            // The archives open on a worker in real time while frames here run unpaced: a
            // millisecond a frame keeps a busy machine from running out of frames first.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nullptr;
    }
    bool Traced(std::string_view text) const {
        for (const std::string& line : trace) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempFolder saves;
    StoryState state;
    std::vector<std::string> trace;
    platform::World world;
};

}  // namespace

TEST_F(LoadMenuArchives, AChapterOneSlotOpensTheArchivesThenAsksWithoutTheServer) {
    Use(0, 1);
    LoadMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuSe(0), MenuSe::Decide);
    menu->OnDecide(0);
    ASSERT_NE(menu->nowDialog.Get(), nullptr) << "the loading dialog";
    EXPECT_EQ(menu->nowDialog->summaryText->GetText(), "データ読み込み中…");
    SaveLoadDialog* question = StepUntilTheQuestion(menu, 3000);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->SelectID(), 0);
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(false, false));
    EXPECT_TRUE(Traced("load loading"));
    EXPECT_FALSE(Traced("download")) << "no list asked for, nothing checked";
}

TEST_F(LoadMenuArchives, ADownloadedChapterTwoSlotIsLoadedBehindTheDialogThenAsked) {
    // The archives are on the device; no server answers, so the start goes on offline.
    const std::string dir = AssetBundleManager::GetDownloadDir();
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(kServer))
        std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
    const int32_t text = FirstChapterTwoText();
    ASSERT_GT(text, 0);
    Use(3, text);
    LoadMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->OnDecide(3);
    SaveLoadDialog* question = StepUntilTheQuestion(menu, 6000);
    ASSERT_NE(question, nullptr) << ::testing::PrintToString(trace);
    EXPECT_EQ(question->SelectID(), 3);
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(true, false));
    EXPECT_TRUE(Traced("download offline"));
    EXPECT_TRUE(Traced("load loading"));
}

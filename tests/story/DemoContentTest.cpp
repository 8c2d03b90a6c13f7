#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/audio/MediaInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/video/VideoClip.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class Host : public Component {};

// The demo content as the build leaves it: the package in build/content, the chapter-2-onward
// archives the local content server offers in build/content-server, the built-in resources in
// build/data/resources.
const std::string kContent = std::string(ADV_BUILD_DIR) + "/content";
const std::string kServer = std::string(ADV_BUILD_DIR) + "/content-server";
const std::string kResources = std::string(ADV_BUILD_DIR) + "/data/resources";

bool Readable(const std::shared_ptr<VideoClip>& clip) {
    std::string error;
    return clip && clip->Open(&error) != nullptr;
}

TEST(DemoContent, EveryArchiveOpensAndEveryNameTheIdListsReferenceLoads) {
    if (!File::Exists(kContent + "/" + AssetBundleManager::ListFileName)) {
        GTEST_SKIP() << "no demo content in " << kContent << " (scripts/build makes it)";
    }
    testsupport::TempFolder saves;
    StorageFolders::SetContentPath(kContent);
    StorageFolders::SetSaveRoot(saves.Path());
    Resources::SetBuiltinFolder(kResources);
    // Everything the server offers counts as downloaded.
    std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kServer, ec)) {
        std::filesystem::copy_file(entry.path(), AssetBundleManager::GetDownloadDir() + "/" +
                                                     entry.path().filename().string());
    }
    AssetLoader::SetupNow();
    {
        World world;
        SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        Host* host = SceneObject::Create("menu")->AddComponent<Host>();
        bool done = false;
        auto run = [&]() -> Routine {
            Routine resources = AssetLoader::LoadPreinResources();
            co_await std::move(resources);
            Routine load = AssetLoader::LoadAllAssetBundles(host);
            co_await std::move(load);
            done = true;
        };
        world.Step();
        ASSERT_TRUE(AssetBundleManager::IsReady());
        host->StartRoutine(run());
        for (int i = 0; i < 20000 && !done; ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(done);
        EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(false, false));
        EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(true, false));
        for (const auto& [name, prein] : AssetLoader::preinResources) {
            EXPECT_TRUE(prein.HasData()) << name;
        }
        for (const auto* atlas :
             {&AssetLoader::emo00, &AssetLoader::emo01, &AssetLoader::emo02, &AssetLoader::emo03,
              &AssetLoader::emo04, &AssetLoader::emo05, &AssetLoader::append}) {
            EXPECT_NE(*atlas, nullptr);
        }

        // A list with no names is one empty line: that is no reference.
        const auto ids = [](const AssetLoader::Lines& list) {
            return static_cast<int32_t>(list.size());
        };
        for (int32_t id = 1; id <= ids(AssetLoader::pictureIDs); ++id) {
            if (AssetLoader::pictureIDs[id - 1].empty()) continue;
            EXPECT_NE(AssetLoader::LoadPicture(id), nullptr) << AssetLoader::pictureIDs[id - 1];
        }
        for (int32_t id = 1; id <= ids(AssetLoader::musicIDs); ++id) {
            if (AssetLoader::musicIDs[id - 1].empty()) continue;
            EXPECT_NE(AssetLoader::LoadMusic(id), nullptr) << AssetLoader::musicIDs[id - 1];
        }
        for (int32_t id = 1; id <= ids(AssetLoader::soundIDs); ++id) {
            if (AssetLoader::soundIDs[id - 1].empty()) continue;
            EXPECT_NE(AssetLoader::LoadSound(id), nullptr) << AssetLoader::soundIDs[id - 1];
        }
        for (int32_t id = 1; id <= ids(AssetLoader::loopSoundIDs); ++id) {
            if (AssetLoader::loopSoundIDs[id - 1].empty()) continue;
            EXPECT_NE(AssetLoader::LoadLoopSound(id), nullptr) << AssetLoader::loopSoundIDs[id - 1];
        }
        for (int32_t id = 1; id <= ids(AssetLoader::movieIDs); ++id) {
            if (AssetLoader::movieIDs[id - 1].empty()) continue;
            EXPECT_TRUE(Readable(AssetLoader::LoadVideo(id))) << AssetLoader::movieIDs[id - 1];
        }
        // The body list names bodies and the extra parts drawn over them.
        for (const auto& name : AssetLoader::bodyIDs) {
            if (name.empty()) continue;
            const bool found = AssetLoader::castBodyLoader.LoadAsset(name) ||
                               (AssetLoader::append && AssetLoader::append->Find(name));
            EXPECT_TRUE(found) << name;
        }
    }
    AssetLoader::Dispose();
    AssetLoader::Clear();
    for (auto& [name, prein] : AssetLoader::preinResources)
        prein = Prein(prein.name);
    StorageFolders::SetContentPath("");
    StorageFolders::SetSaveRoot("");
    Resources::SetBuiltinFolder("");
}

}  // namespace

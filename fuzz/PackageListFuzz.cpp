// The package's archive list "assetbundle_list.json", read by the manager as at start-up, then
// asked for the archive of every kind and for the download path of every listed name.
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "content/AssetBundleManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"

ADV_FUZZ_TARGET(package_list) {
    fuzz::FuzzScratch::Clear();
    fuzz::FuzzScratch::Write(AssetBundleManager::ListFileName, data);
    platform::StorageFolders::SetContentPath(fuzz::FuzzScratch::Folder());
    platform::StorageFolders::SetSaveRoot(fuzz::FuzzScratch::Folder());
    {
        platform::World world;
        platform::SceneObject* host = platform::SceneObject::Create("AssetBundleManager");
        auto* manager = host->AddComponent<AssetBundleManager>();
        world.StepFrames(2);
        if (AssetBundleManager::IsReady()) {
            for (const char* kind :
                 {"bg", "bgm", "bgmov", "body", "emo", "cg", "cut", "movie", "se", "voice", ""}) {
                for (bool ch2OrLater : {false, true}) {
                    const std::string name = AssetBundleManager::GetBundleName(kind, ch2OrLater);
                    if (!name.empty()) AssetBundleManager::CheckExists(name);
                }
            }
            for (const auto& [group, info] : manager->assetBundleListInfos) {
                for (const std::string& name : info.assetBundleNames) {
                    const std::string path = AssetBundleManager::GetDownloadPath(name);
                    // A listed name never leads out of the download folder.
                    FUZZ_CHECK(path.empty() ||
                               path.rfind(AssetBundleManager::GetDownloadDir() + "/", 0) == 0);
                }
            }
        }
        platform::SceneObject::DestroyImmediate(host);
    }
    platform::StorageFolders::SetContentPath("");
    platform::StorageFolders::SetSaveRoot("");
}

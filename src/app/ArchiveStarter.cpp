#include "ArchiveStarter.h"

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "engine/AdvMain2.h"
#include "platform/core/SceneObject.h"

void ArchiveStarter::Start() {
    StartRoutine(Run());
}

platform::Routine ArchiveStarter::Run() {
    co_await platform::Until{[] { return AssetBundleManager::IsReady(); }};
    // The title movies and the main theme are built into the program, found without archives.
    auto builtin = AssetLoader::LoadPreinResources();
    co_await std::move(builtin);
    auto loading = AssetLoader::LoadAllAssetBundles(this);
    co_await std::move(loading);
    if (adv) adv->StartScenario(labelID);
    platform::SceneObject::Destroy(Owner());
}

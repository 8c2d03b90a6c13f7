/*
 * Puts the development components and scenes on top of the game's own. RegisterScenes first makes
 * sure the types are known, then adds the game's scenes, and last the JSON files of the dev folder
 * under prefixed names.
 */
#include "devtools/DevtoolsComponents.h"

#include "content/startup/StartComponents.h"
#include "devtools/portrait/EnumerateAssets.h"
#include "devtools/portrait/EnumerateAssetsTest.h"
#include "devtools/portrait/PortraitChecker.h"
#include "devtools/widgets/DebugFlagList.h"
#include "devtools/widgets/DebugText.h"
#include "devtools/widgets/EntryPointDebug.h"
#include "devtools/widgets/TEST.h"
#include "devtools/widgets/TriSmpDialog.h"
#include "devtools/widgets/_ScenesCheck.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/World.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

void DevtoolsComponents::Register() {
    static const bool registered = [] {
        // Called inside the initialiser, so the lower list is in place before the development
        // types and the whole runs once.
        StartComponents::Register();
        using R = platform::ComponentRegistry;
        R::Register<EnumerateAssets>("EnumerateAssets");
        R::Register<EnumerateAssetsTest>("EnumerateAssetsTest");
        R::Register<PortraitChecker>("PortraitChecker");
        R::Register<DebugFlagList>("DebugFlagList");
        R::Register<DebugText>("DebugText");
        R::Register<EntryPointDebug>("EntryPointDebug");
        R::Register<TEST>("TEST");
        R::Register<TriSmpDialog>("TriSmpDialog");
        R::Register<_ScenesCheck>("_ScenesCheck");
        return true;
    }();
    (void)registered;
}

void DevtoolsComponents::RegisterScenes(platform::World& world) {
    Register();
    StartComponents::RegisterScenes(world);
    const std::filesystem::path dir = std::filesystem::path(platform::AssetPaths::Scenes()) / "dev";
    // With an error code, a folder that cannot be opened does not throw: the iterator starts at
    // its end and no development scene is added.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the registration order the same for the same
    // files.
    std::sort(files.begin(), files.end());
    // The stem drops folder and extension, so "a.json" is registered as "dev/a".
    for (const auto& f : files)
        platform::SceneLoader::RegisterScene(world, f.string(), ScenePrefix + f.stem().string());
}

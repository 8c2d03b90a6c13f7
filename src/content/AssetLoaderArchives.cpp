// The archive face of AssetLoader: opening the archives of every kind and taking the face-part
// atlases out of the portrait-expression archives.

#include <array>
#include <string_view>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "platform/core/Log.h"

namespace {

// The ten archive kinds with their lists, in the order of loading.
template <class F>
void ForEachArchiveKind(F&& f) {
    f("bg", AssetLoader::bgLoader);
    f("bgm", AssetLoader::bgmLoader);
    f("bgmov", AssetLoader::bgMovLoader);
    f("body", AssetLoader::castBodyLoader);
    f("emo", AssetLoader::castEmoLoader);
    f("cg", AssetLoader::cgLoader);
    f("cut", AssetLoader::cutLoader);
    f("movie", AssetLoader::movieLoader);
    f("se", AssetLoader::seLoader);
    f("voice", AssetLoader::voiceLoader);
}

// Chapter 1's face-part atlases, in the order they are taken out of its "emo" archive.
constexpr const char* kAtlasNames[] = {"00", "01", "02", "03", "04", "05", "Append"};

std::array<std::shared_ptr<platform::SpriteAtlas>*, std::size(kAtlasNames)> AtlasSlots() {
    return {&AssetLoader::emo00, &AssetLoader::emo01, &AssetLoader::emo02, &AssetLoader::emo03,
            &AssetLoader::emo04, &AssetLoader::emo05, &AssetLoader::append};
}

}  // namespace

std::string AssetLoader::GetAssetBundleKeyToName(std::string_view keyName, bool ch2OrLater) {
    return AssetBundleManager::GetBundleName(keyName, ch2OrLater);
}

platform::Routine AssetLoader::LoadAllAssetBundles(platform::Component* owner) {
    // Each routine is made before it is awaited: g++ 12 destroys temporaries of a co_await
    // expression twice.
    platform::Routine first = LoadAssetBundles(owner, false);
    co_await std::move(first);
    platform::Routine rest = LoadAssetBundles(owner, true);
    co_await std::move(rest);
}

platform::Routine AssetLoader::LoadAssetBundles(platform::Component* owner, bool ch2OrLater) {
    // The steps are made first and awaited one after another, each a named object when it is
    // awaited (see the compiler caveat in platform/core/Routine.h). A step does nothing until it
    // runs, so it looks its archive name up when its turn comes.
    std::vector<platform::Routine> steps;
    ForEachArchiveKind([&](std::string_view key, auto& info) {
        steps.push_back(InitLoader(owner, std::string(key), info, ch2OrLater));
    });
    for (platform::Routine& step : steps)
        co_await std::move(step);

    // No "emo" archive of this chapter set is open: there are no atlases to take.
    if (!castEmoLoader.ValidTargetNo()) co_return;
    const std::string assetName = GetAssetBundleKeyToName("emo", ch2OrLater);
    if (ch2OrLater) {
        platform::Routine r = InitAtlas(assetName, "Sub", emoSub);
        co_await std::move(r);
        co_return;
    }
    const auto slots = AtlasSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        auto* slot = slots[i];
        platform::Routine r = InitAtlas(
            assetName, kAtlasNames[i], emoSub,
            [slot](std::shared_ptr<platform::SpriteAtlas> atlas) { *slot = std::move(atlas); });
        co_await std::move(r);
    }
    platform::Routine sub = InitAtlas(assetName, "Sub", emoSub);
    co_await std::move(sub);
}

platform::Routine AssetLoader::InitAtlas(std::string fileName, std::string atlasName,
                                         EmoInfo& info) {
    if (info.SetTargetNoFromKey(fileName)) co_return;
    platform::Routine r = InitAtlas(fileName, atlasName, info,
                                    [&info, fileName](std::shared_ptr<platform::SpriteAtlas> a) {
                                        info.AddEmo(std::move(a), fileName);
                                    });
    co_await std::move(r);
}

platform::Routine AssetLoader::InitAtlas(
    std::string fileName, std::string atlasName, EmoInfo& info,
    std::function<void(std::shared_ptr<platform::SpriteAtlas>)> callback) {
    // Once a chapter set's "Sub" atlas is in, its atlas steps are done.
    if (info.SetTargetNoFromKey(fileName)) co_return;
    auto request = castEmoLoader.LoadAssetAsync(fileName, atlasName);
    if (!request) {
        // Nothing to wait for and nothing to hand on; the key stays unrecorded, so the next load
        // tries again (the atlases already taken are found at once then).
        platform::Log::Error("The archive " + fileName + " holds no atlas " + atlasName);
        co_return;
    }
    co_await request->Wait();
    callback(request->Asset());
}

bool AssetLoader::IsLoadedAssetBundles(bool ch2OrLater, bool ignoreNotFile) {
    bool loaded = true;
    ForEachArchiveKind([&](std::string_view key, const auto& info) {
        loaded = loaded && info.IsLoaded(GetAssetBundleKeyToName(key, ch2OrLater), ignoreNotFile);
    });
    return loaded;
}

std::vector<std::string> AssetLoader::NotLoadedAssetBundleKinds(bool ch2OrLater,
                                                                bool ignoreNotFile) {
    std::vector<std::string> kinds;
    ForEachArchiveKind([&](std::string_view key, const auto& info) {
        if (!info.IsLoaded(GetAssetBundleKeyToName(key, ch2OrLater), ignoreNotFile))
            kinds.emplace_back(key);
    });
    return kinds;
}

void AssetLoader::EnableAllSearch(bool value) {
    ForEachArchiveKind([value](std::string_view, auto& info) { info.enableAllSearch = value; });
}

bool AssetLoader::IsReady() {
    bool ready = true;
    ForEachArchiveKind(
        [&](std::string_view, const auto& info) { ready = ready && info.IsReady(); });
    for (const auto* slot : AtlasSlots())
        ready = ready && *slot;
    return ready && emoSub.IsReady();
}

void AssetLoader::Dispose() {
    for (auto* slot : AtlasSlots())
        slot->reset();
    emoSub.Dispose();
    ForEachArchiveKind([](std::string_view, auto& info) { info.Dispose(); });
}

bool AssetLoader::UnloadAssetBundle(std::string_view fileName) {
    bool open = false;
    ForEachArchiveKind([&](std::string_view, auto& info) { open = info.Unload(fileName) || open; });
    if (const auto it = emoSub.loaded.find(fileName); it != emoSub.loaded.end()) {
        if (it->second >= 0 && it->second < static_cast<int>(emoSub.emos.size()))
            emoSub.emos[it->second].reset();
        if (emoSub.targetNo == it->second) emoSub.ResetTargetNo();
        emoSub.loaded.erase(it);
    }
    return open;
}

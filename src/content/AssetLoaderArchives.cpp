// The archive face of AssetLoader: opening the archives of every kind and taking the face-part
// atlases out of the portrait-expression archives.

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "platform/core/Log.h"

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
    {
        platform::Routine r = InitLoader(owner, "bg", bgLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "bgm", bgmLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "bgmov", bgMovLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "body", castBodyLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "emo", castEmoLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "cg", cgLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "cut", cutLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "movie", movieLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "se", seLoader, ch2OrLater);
        co_await std::move(r);
    }
    {
        platform::Routine r = InitLoader(owner, "voice", voiceLoader, ch2OrLater);
        co_await std::move(r);
    }

    // No "emo" archive of this chapter set is open: there are no atlases to take.
    if (!castEmoLoader.ValidTargetNo()) co_return;
    const std::string assetName = GetAssetBundleKeyToName("emo", ch2OrLater);
    if (ch2OrLater) {
        platform::Routine r = InitAtlas(assetName, "Sub", emoSub);
        co_await std::move(r);
        co_return;
    }
    std::shared_ptr<platform::SpriteAtlas>* const own[] = {&emo00, &emo01, &emo02, &emo03,
                                                           &emo04, &emo05, &append};
    const char* const names[] = {"00", "01", "02", "03", "04", "05", "Append"};
    for (size_t i = 0; i < std::size(own); ++i) {
        auto* slot = own[i];
        platform::Routine r = InitAtlas(
            assetName, names[i], emoSub,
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
    auto loaded = [&](const auto& info, std::string_view key) {
        return info.IsLoaded(GetAssetBundleKeyToName(key, ch2OrLater), ignoreNotFile);
    };
    return loaded(bgLoader, "bg") && loaded(bgmLoader, "bgm") && loaded(bgMovLoader, "bgmov") &&
           loaded(castBodyLoader, "body") && loaded(castEmoLoader, "emo") &&
           loaded(cgLoader, "cg") && loaded(cutLoader, "cut") && loaded(movieLoader, "movie") &&
           loaded(seLoader, "se") && loaded(voiceLoader, "voice");
}

void AssetLoader::EnableAllSearch(bool value) {
    bgLoader.enableAllSearch = value;
    bgmLoader.enableAllSearch = value;
    bgMovLoader.enableAllSearch = value;
    castBodyLoader.enableAllSearch = value;
    castEmoLoader.enableAllSearch = value;
    cgLoader.enableAllSearch = value;
    cutLoader.enableAllSearch = value;
    movieLoader.enableAllSearch = value;
    seLoader.enableAllSearch = value;
    voiceLoader.enableAllSearch = value;
}

bool AssetLoader::IsReady() {
    return bgLoader.IsReady() && bgmLoader.IsReady() && bgMovLoader.IsReady() &&
           castBodyLoader.IsReady() && castEmoLoader.IsReady() && cgLoader.IsReady() &&
           cutLoader.IsReady() && movieLoader.IsReady() && seLoader.IsReady() &&
           voiceLoader.IsReady() && emo00 && emo01 && emo02 && emo03 && emo04 && emo05 && append &&
           emoSub.IsReady();
}

void AssetLoader::Dispose() {
    for (auto* atlas : {&emo00, &emo01, &emo02, &emo03, &emo04, &emo05, &append})
        atlas->reset();
    emoSub.Dispose();
    bgLoader.Dispose();
    bgmLoader.Dispose();
    bgMovLoader.Dispose();
    castBodyLoader.Dispose();
    castEmoLoader.Dispose();
    cgLoader.Dispose();
    cutLoader.Dispose();
    movieLoader.Dispose();
    seLoader.Dispose();
    voiceLoader.Dispose();
}

/*
 * Finds authored assets by name and shares each one while it is in use. Loads go through Cached,
 * which tries a map of weak references and, on a miss, runs the loader for that type: textures,
 * atlases and sprites ask the resolvers first, while materials and fonts are read straight from
 * their folders. Sprites build on the texture and atlas loads and so share those caches. Built-in
 * sounds and movies are looked up in a folder by stem and kind, without a cache. The shared state
 * has no lock, so calls must not overlap on several threads.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/assets/AssetPaths.h"
#include "platform/assets/BindContext.h"
#include "platform/assets/Binder.h"
#include "platform/assets/FileResourceResolver.h"
#include "platform/assets/PlainFileName.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/video/VideoClip.h"

namespace platform {
namespace {

// The maps hold weak references, so the cache itself keeps no asset alive. An expired entry stays
// until a new load replaces it or ClearCache drops it. std::less<> lets a string_view be looked up
// without making a string.
struct State {
    std::vector<std::shared_ptr<ResourceResolver>> resolvers;
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::weak_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::weak_ptr<Material>, std::less<>> materials;
    std::map<std::string, std::weak_ptr<Font>, std::less<>> fonts;
    std::shared_ptr<FileResourceResolver> files;
    std::string filesRoot;
};

State& S() {
    // Made on first use, so it is ready even for a call from another file's static initialisation.
    static State s;
    return s;
}

FileResourceResolver& Files() {
    State& s = S();
    // The data folder may change between calls, so the folder the resolver was made for is kept
    // and compared. A change replaces the resolver, and a reference returned earlier is then no
    // longer valid.
    if (!s.files || s.filesRoot != AssetPaths::DataFolder()) {
        s.filesRoot = AssetPaths::DataFolder();
        s.files = std::make_shared<FileResourceResolver>(s.filesRoot);
    }
    return *s.files;
}

// The first answer of the pushed resolvers, newest first.
template <class T>
std::shared_ptr<T> AskResolvers(std::shared_ptr<T> (ResourceResolver::*load)(std::string_view),
                                std::string_view name) {
    // This is the live list, not a copy: a resolver must not push or remove resolvers while it is
    // being asked, or the iterators become invalid.
    const auto& resolvers = S().resolvers;
    for (auto it = resolvers.rbegin(); it != resolvers.rend(); ++it) {
        if (auto p = ((**it).*load)(name)) return p;
    }
    return nullptr;
}

// Gives the cached asset if something still holds it, otherwise the result of load. A failed load
// is not stored, so the next request tries again. load may enter the cache itself, as a sprite
// does for its atlas or texture, and therefore no iterator is kept across that call.
template <class T, class F>
std::shared_ptr<T> Cached(std::map<std::string, std::weak_ptr<T>, std::less<>>& cache,
                          std::string_view name, F load) {
    if (auto it = cache.find(name); it != cache.end()) {
        if (auto p = it->second.lock()) return p;
    }
    auto p = load();
    if (p) cache[std::string(name)] = p;
    return p;
}

std::string& FolderSetting() {
    static std::string folder;
    return folder;
}

bool SafePath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    // The <= lets the empty part after a final slash be seen: "a/" is refused for it, just as "/a"
    // and "a//b" are for theirs. "mv/title" passes with the parts "mv" and "title".
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!PlainFileName::IsPlain(part)) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Less strict than SafePath: it looks at the whole text and not at each part. Subfolders are
// allowed, as in "ui/glow", but ".." is refused anywhere, even inside "a..b".
bool SafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

}  // namespace

// nullptr is dropped here, so AskResolvers needs no null test. An asset that is cached and still
// held keeps being returned, even if the new resolver would answer differently.
void Resources::PushResolver(std::shared_ptr<ResourceResolver> resolver) {
    if (resolver) S().resolvers.push_back(std::move(resolver));
}

// Removes every entry for this resolver if it was pushed more than once. Assets it supplied stay
// in the cache while something holds them.
void Resources::RemoveResolver(const std::shared_ptr<ResourceResolver>& resolver) {
    std::erase(S().resolvers, resolver);
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    return Cached(S().textures, path, [&]() -> std::shared_ptr<Texture> {
        if (auto t = AskResolvers(&ResourceResolver::LoadTexture, path)) return t;
        return Files().LoadTexture(path);
    });
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(std::string_view name) {
    return Cached(S().atlases, name, [&]() -> std::shared_ptr<SpriteAtlas> {
        if (auto a = AskResolvers(&ResourceResolver::LoadAtlas, name)) return a;
        return Files().LoadAtlas(name);
    });
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view name) {
    return Cached(S().sprites, name, [&]() -> std::shared_ptr<Sprite> {
        if (auto s = AskResolvers(&ResourceResolver::LoadSprite, name)) return s;
        // The first colon splits the name: "menu:button_on" asks atlas "menu" for "button_on". A
        // name with a colon never falls through to the texture below, even when the atlas or the
        // sprite is missing.
        if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
            auto atlas = LoadAtlas(name.substr(0, colon));
            std::shared_ptr<Sprite> sprite = atlas ? atlas->Find(name.substr(colon + 1)) : nullptr;
            // The sprite keeps its atlas alive, so that the next sprite of the same atlas finds
            // it in the cache instead of reading the picture (and its texture) once more.
            return sprite ? std::shared_ptr<Sprite>(atlas, sprite.get()) : nullptr;
        }
        auto texture = LoadTexture(name);
        return texture ? Sprite::Create(texture) : nullptr;
    });
}

std::shared_ptr<Material> Resources::LoadMaterial(std::string_view name) {
    return Cached(S().materials, name, [&]() -> std::shared_ptr<Material> {
        if (!SafeName(name)) return nullptr;
        const std::string path = AssetPaths::Materials() + "/" + std::string(name) + ".json";
        std::string text;
        if (!File::ReadAllText(path, text)) return nullptr;
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(text);
        } catch (const std::exception& e) {
            Log::Error("Material " + std::string(name) + " is not valid JSON: " + e.what());
            return nullptr;
        }
        // A material file reads like an inline material.
        BindContext context("materials/" + std::string(name));
        // The binder reads members by name, so the document is wrapped as the member "material".
        // The binder gets a pointer to holder, which is why holder is a local that outlives it.
        nlohmann::json holder = {{"material", doc}};
        Binder b(context, &holder, nullptr, nullptr);
        std::shared_ptr<Material> m;
        b.Value("material", m);
        if (m) m->SetName(std::string(name));
        return m;
    });
}

std::shared_ptr<Font> Resources::LoadFont(std::string_view name) {
    // The default font is answered before the cache, so ClearCache has no effect on it here.
    if (name.empty() || name == "default") return Font::Default();
    return Cached(S().fonts, name, [&]() -> std::shared_ptr<Font> {
        if (!SafeName(name)) return nullptr;
        const std::string path = AssetPaths::DataFolder() + "/" + std::string(name);
        if (!std::filesystem::exists(path)) return nullptr;
        return Font::Load(path);
    });
}

// Only forgets the references. Assets in use live on with their holders, but the next request for
// such a name loads a second copy. Resolvers stay registered.
void Resources::ClearCache() {
    State& s = S();
    s.textures.clear();
    s.atlases.clear();
    s.sprites.clear();
    s.materials.clear();
    s.fonts.clear();
}

std::string Resources::BuiltinFolder() {
    const std::string& set = FolderSetting();
    return set.empty() ? File::Combine(StorageFolders::DataPath(), "resources") : set;
}

void Resources::SetBuiltinFolder(std::string folder) {
    FolderSetting() = std::move(folder);
}

std::string Resources::FindBuiltinFile(std::string_view path, ArchiveAssetType type) {
    if (!SafePath(path)) {
        Log::Error("Refused the resource path \"" + std::string(path) + "\"");
        return {};
    }
    const std::string base = File::Combine(BuiltinFolder(), path);
    const std::string folder = File::FolderOf(base);
    // The whole last part is used, not its stem, because the path comes without an extension: a
    // dot in it belongs to the name.
    const std::string stem = std::filesystem::path(base).filename().string();
    std::error_code ec;
    std::string found;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Accepts the stem, one dot and an extension without a further dot. For "title",
        // "title.ogg" passes, while "title.", "title2.ogg" and "title.en.ogg" do not. The length
        // test has to come first, as it keeps name[stem.size()] in range.
        if (name.size() <= stem.size() + 1 || !name.starts_with(stem) || name[stem.size()] != '.' ||
            name.find('.', stem.size() + 1) != std::string::npos) {
            continue;
        }
        if (ArchiveAssetTypeOfFile(name) != type || !entry.is_regular_file(ec)) continue;
        // Directory order is arbitrary; the first name in sorted order keeps the choice stable.
        if (found.empty() || entry.path().string() < found) found = entry.path().string();
    }
    return found;
}

bool Resources::FindBuiltin(std::string_view path, ArchiveAssetType& type, std::string& file) {
    // Checked here as well as in FindBuiltinFile, so that a refused path is logged once and not
    // once for each kind tried below.
    if (!SafePath(path)) {
        Log::Error("Refused the resource path \"" + std::string(path) + "\"");
        return false;
    }
    // The first kind found wins: with a picture and a sound of the same stem, the answer is
    // Sprite. type is written only on success.
    for (ArchiveAssetType t : {ArchiveAssetType::Sprite, ArchiveAssetType::AudioClip,
                               ArchiveAssetType::VideoClip, ArchiveAssetType::Bytes}) {
        file = FindBuiltinFile(path, t);
        if (!file.empty()) {
            type = t;
            return true;
        }
    }
    return false;
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    // Empty for a refused path as well as for a missing file; a refusal has then already logged
    // its own error before this warning.
    const std::string file = FindBuiltinFile(path, ArchiveAssetType::AudioClip);
    if (file.empty()) {
        Log::Warning("No built-in sound " + std::string(path) + " in " + BuiltinFolder());
        return nullptr;
    }
    // Decoded when first played: a scene that names its sounds does not decode them as it loads.
    return AudioClip::Open(file);
}

std::shared_ptr<VideoClip> Resources::LoadVideoClip(std::string_view path) {
    const std::string file = FindBuiltinFile(path, ArchiveAssetType::VideoClip);
    if (file.empty()) {
        Log::Warning("No built-in movie " + std::string(path) + " in " + BuiltinFolder());
        return nullptr;
    }
    return VideoClip::FromFile(file);
}

}  // namespace platform

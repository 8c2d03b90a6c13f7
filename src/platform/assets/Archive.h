#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ArchiveAssetType.h"
#include "platform/assets/ArchiveFile.h"
#include "platform/assets/ArchiveManifest.h"
#include "platform/assets/ArchiveRequest.h"
#include "platform/assets/AssetRequest.h"
#include "platform/audio/MediaBytes.h"

namespace platform {

// A packed asset archive (format: ArchiveManifest): opened on the worker thread, then asked on
// the main thread whether it holds a named asset, for the asset at once or in the background,
// and for the list of its names. Name lookups are hashed and do not allocate. Assets come out
// as Sprite and SpriteAtlas (pictures decoded on the worker, sent to the device when first
// drawn), AudioClip (decoded whole) and VideoClip (read in place from the archive file); the
// stored bytes of anything with LoadBytes.
//
// The archive keeps a registry of the objects loaded from it: asking twice for an asset that is
// still in use gives the same object, and an object nothing uses any more is freed (and decoded
// again when asked for again), so the archive never holds pictures or sounds for itself.
// Unload closes the archive and forgets every object loaded from it; objects that callers still
// hold stay valid (they own their pixels and samples, and a movie reads its file through a
// handle of its own) until the last holder lets go, so an unload never leaves a sprite on screen
// or a sound on the audio thread pointing at freed memory.
class Archive : public std::enable_shared_from_this<Archive> {
public:
    struct Asset {
        std::string name;
        ArchiveAssetType type = ArchiveAssetType::Bytes;
        const ArchiveFile::Entry* entry = nullptr;
        const ArchiveManifest::SpriteInfo* sprite = nullptr;  // sprites only
        const ArchiveManifest::AtlasInfo* atlas = nullptr;    // atlases only
    };

    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Starts opening the zip file at path on the worker thread.
    static std::shared_ptr<ArchiveRequest> OpenAsync(std::string path);
    // The same for a zip file held in memory; name stands for the path in messages.
    static std::shared_ptr<ArchiveRequest> OpenMemoryAsync(std::string name, MediaBytes bytes);
    // Opens at once on this thread (tools); nullptr and the reason in error when it cannot.
    static std::shared_ptr<Archive> Open(const std::string& path, std::string* error);

    const std::string& Path() const { return path_; }
    // Open and not yet unloaded.
    bool IsLoaded() const { return contents_ != nullptr; }

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // nullptr when the archive holds no asset of that name (or has been unloaded).
    const Asset* Find(std::string_view name) const;
    // Every asset, in the order of the zip file's entries.
    const std::vector<Asset>& Assets() const;
    std::vector<std::string> GetAllAssetNames() const;
    const ArchiveManifest& Manifest() const;

    // The named asset as a T, loaded now; nullptr (and a log line when it exists but cannot be
    // decoded) when there is none of that name and type.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::static_pointer_cast<T>(LoadNow(name, ArchiveAssetTypeOf<T>::value));
    }
    // Starts loading the named asset in the background; nullptr when there is none of that
    // name and type.
    template <class T>
    std::shared_ptr<AssetRequest<T>> LoadAssetAsync(std::string_view name) {
        auto job = StartLoad(name, ArchiveAssetTypeOf<T>::value);
        return job ? std::make_shared<AssetRequest<T>>(std::move(job)) : nullptr;
    }
    // The stored bytes of any asset; nullptr when there is none of that name.
    MediaBytes LoadBytes(std::string_view name);

    // Objects loaded from the archive that are still in use somewhere.
    size_t LoadedObjectCount() const;
    // Closes the archive and forgets everything loaded from it; requests still running complete
    // without an asset.
    void Unload();

private:
    friend class AssetLoadJob;
    struct Contents;

    Archive() = default;
    static std::shared_ptr<Archive> Build(std::unique_ptr<ArchiveFile> file, std::string* error,
                                          std::vector<std::string>* warnings);
    static std::shared_ptr<ArchiveRequest> Start(
        std::string name, std::function<std::unique_ptr<ArchiveFile>(std::string*)> open);

    std::shared_ptr<void> LoadNow(std::string_view name, ArchiveAssetType type);
    std::shared_ptr<AssetLoadJob> StartLoad(std::string_view name, ArchiveAssetType type);
    // Main thread: turns decoded data into the finished object and records it.
    std::shared_ptr<void> Adopt(size_t asset, std::shared_ptr<void> prepared,
                                const std::string& error);
    const Asset* FindTyped(std::string_view name, ArchiveAssetType type, size_t* index) const;

    std::string path_;
    std::shared_ptr<const Contents> contents_;
    std::vector<std::weak_ptr<void>> loaded_;  // by asset index
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Archive.h"
#include "platform/core/Component.h"

template <class T>
class SimpleLoader;

// One opened archive of a kind that hands out assets of type T (sprites, sound clips, movie
// clips or sprite atlases). Init starts opening; the routine that waits for it runs on the
// owner component, which must stay active until the archive is open. Opening ends either
// ready (IsReady) or failed (HasFailed, already logged): a file that cannot be opened never
// leaves its waiter hanging.
template <class T>
class LoaderBase : public std::enable_shared_from_this<LoaderBase<T>> {
public:
    virtual ~LoaderBase() = default;

    // The loader the game uses: the archive opened from its file on disk. (Whoever opens
    // loaders includes SimpleLoader.h, which completes the type.)
    static std::shared_ptr<LoaderBase<T>> Create() { return std::make_shared<SimpleLoader<T>>(); }

    // Makes a loader, starts opening the archive file and waits, a frame at a time, until it is
    // open (then hands it to the callback) or has failed (then ends with nothing handed on).
    static platform::Routine Open(platform::Component* owner, std::string fileName, bool ch2OrLater,
                                  std::function<void(std::shared_ptr<LoaderBase<T>>)> callback) {
        auto loader = Create();
        loader->Init(owner, fileName, ch2OrLater);
        while (!loader->IsReady()) {
            if (loader->HasFailed()) co_return;
            co_await platform::NextFrame{};
        }
        callback(std::move(loader));
    }

    virtual void Init(platform::Component* owner, const std::string& abName, bool ch2OrLater) = 0;
    // Unloads the archive with everything loaded from it.
    virtual void Dispose() { ClearCache(); }

    bool IsReady() const { return cache != nullptr; }
    bool HasFailed() const { return failed; }

    std::shared_ptr<T> LoadAsset(std::string_view name) const {
        return cache ? cache->template LoadAsset<T>(name) : nullptr;
    }
    bool Contains(std::string_view name) const { return cache && cache->Contains(name); }
    std::shared_ptr<platform::AssetRequest<T>> LoadAssetAsync(std::string_view name) const {
        return cache ? cache->template LoadAssetAsync<T>(name) : nullptr;
    }
    void ClearCache() {
        if (!cache) return;
        cache->Unload();
        cache.reset();
    }

    std::shared_ptr<platform::Archive> cache;

protected:
    bool failed = false;
};

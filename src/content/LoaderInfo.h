#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/LoaderBase.h"
#include "content/SimpleLoader.h"
#include "platform/assets/PlainFileName.h"
#include "platform/core/Log.h"

// The archives of one kind that are open, in the order they were opened (chapter 1 first), and
// what became of each archive file that loading has tried, under its file name.
template <class T>
class LoaderInfo {
public:
    enum class Status {
        NotFile = -2,  // a chapter-2-onward file was not on the device when loading tried it
        NotLoad = -1,
        Loaded = 0,
    };
    struct LoadInfo {
        int no = -1;  // index in loader
        Status status = Status::NotLoad;
    };

    std::vector<std::shared_ptr<LoaderBase<T>>> loader;
    std::map<std::string, LoadInfo, std::less<>> loaded;
    bool enableAllSearch = false;  // stored for the title menu; no lookup reads it
    int targetNo = -1;             // the archive opened or selected last

    bool ValidTargetNo() const { return targetNo >= 0; }
    void ResetTargetNo() { targetNo = -1; }

    bool IsLoaded(std::string_view keyName, bool ignoreNotFile) const {
        const auto it = loaded.find(keyName);
        if (it == loaded.end()) return false;
        return it->second.status == Status::Loaded ||
               (ignoreNotFile && it->second.status == Status::NotFile);
    }

    bool SetTargetNoFromKey(std::string_view keyName) {
        const auto it = loaded.find(keyName);
        if (it == loaded.end() || it->second.status != Status::Loaded) return false;
        targetNo = it->second.no;
        return true;
    }

    static void ReadyLoadInfo(std::map<std::string, LoadInfo, std::less<>>& dictionary,
                              const std::string& keyName) {
        dictionary.try_emplace(keyName);
    }

    // Whether the downloaded file is there; when it is not, the key is recorded as NotFile so
    // that the readiness test can tell "not downloaded" from "not tried".
    bool CheckExists(const std::string& keyName) {
        if (AssetBundleManager::CheckExists(keyName)) return true;
        ResetTargetNo();
        ReadyLoadInfo(loaded, keyName);
        loaded[keyName] = LoadInfo{-1, Status::NotFile};
        return false;
    }

    void AddLoader(std::shared_ptr<LoaderBase<T>> l, const std::string& keyName) {
        const int no = static_cast<int>(loader.size());
        loader.push_back(std::move(l));
        ReadyLoadInfo(loaded, keyName);
        loaded[keyName] = LoadInfo{no, Status::Loaded};
        SetTargetNoFromKey(keyName);
    }

    // Opens the archive file of this kind unless it is open already; a chapter-2-onward file
    // that has not been downloaded is recorded as NotFile and skipped. A file that fails to open
    // ends the routine with the key left unloaded, so the next load tries it again. Names that
    // are not plain file names are refused.
    platform::Routine Load(platform::Component* owner, std::string fileName, bool ch2OrLater) {
        if (SetTargetNoFromKey(fileName)) co_return;
        if (!platform::PlainFileName::IsPlain(fileName)) {
            platform::Log::Error("Refused the archive name \"" + fileName +
                                 "\": only a plain file name is allowed");
            co_return;
        }
        if (ch2OrLater && !CheckExists(fileName)) co_return;
        // Made before it is awaited: g++ 12 destroys temporaries of a co_await expression twice.
        platform::Routine open = LoaderBase<T>::Open(
            owner, fileName, ch2OrLater, [this, fileName](std::shared_ptr<LoaderBase<T>> l) {
                AddLoader(std::move(l), fileName);
            });
        co_await std::move(open);
    }

    // The first open archive that holds the name gives the asset; chapter 1 is opened first,
    // so it wins over chapter 2 onward on a name both hold.
    std::shared_ptr<T> LoadAsset(std::string_view assetName) const {
        for (const auto& l : loader) {
            if (l && l->Contains(assetName)) return l->LoadAsset(assetName);
        }
        return nullptr;
    }

    // Starts loading an asset of one particular archive; nullptr unless that archive is open
    // and holds the name.
    std::shared_ptr<platform::AssetRequest<T>> LoadAssetAsync(std::string_view keyName,
                                                              std::string_view atlasName) const {
        const auto it = loaded.find(keyName);
        if (it == loaded.end() || it->second.status != Status::Loaded) return nullptr;
        const int no = it->second.no;
        if (no < 0 || no >= static_cast<int>(loader.size()) || !loader[no]) return nullptr;
        if (!loader[no]->Contains(atlasName)) return nullptr;
        return loader[no]->LoadAssetAsync(atlasName);
    }

    bool IsReady() const {
        return !loader.empty() && ValidTargetNo() && targetNo < static_cast<int>(loader.size()) &&
               loader[targetNo] && loader[targetNo]->IsReady();
    }

    // Unloads the archive opened under the key; its slot stays empty so that the other
    // archives keep their numbers. True when it was open.
    bool Unload(std::string_view keyName) {
        const auto it = loaded.find(keyName);
        if (it == loaded.end() || it->second.status != Status::Loaded) return false;
        const int no = it->second.no;
        if (no >= 0 && no < static_cast<int>(loader.size()) && loader[no]) {
            loader[no]->Dispose();
            loader[no].reset();
        }
        if (targetNo == no) ResetTargetNo();
        loaded.erase(it);
        return true;
    }

    void Dispose() {
        for (auto& l : loader) {
            if (l) l->Dispose();
            l.reset();
        }
        loader.clear();
        loaded.clear();
        targetNo = -1;
    }
};

#pragma once

#include <memory>
#include <string>

#include "content/AssetBundleManager.h"
#include "content/LoaderBase.h"
#include "platform/assets/PlainFileName.h"
#include "platform/core/Log.h"
#include "platform/io/StorageFolders.h"

// Opens the archive from its file: chapter 1 from the package's content folder, chapter 2
// onward from the application-support folder the downloads go to.
template <class T>
class SimpleLoader : public LoaderBase<T> {
public:
    void Init(platform::Component* owner, const std::string& abName, bool ch2OrLater) override {
        const std::string path = GetSmpPath(abName, ch2OrLater);
        if (path.empty() || !owner) {
            if (!owner) platform::Log::Error("No object to open the archive " + abName + " on");
            this->failed = true;
            return;
        }
        auto self = std::static_pointer_cast<SimpleLoader<T>>(this->shared_from_this());
        owner->StartRoutine(WaitForFileLoad(std::move(self), path));
    }

    // Where the archive's file is; empty (and logged) when the name is not a plain file name.
    static std::string GetSmpPath(const std::string& abName, bool ch2OrLater) {
        if (ch2OrLater) return AssetBundleManager::GetDownloadPath(abName);
        return platform::PlainFileName::Join(platform::StorageFolders::ContentPath(), abName,
                                             "archive");
    }

private:
    static platform::Routine WaitForFileLoad(std::shared_ptr<SimpleLoader<T>> self,
                                             std::string path) {
        auto request = platform::Archive::OpenAsync(path);
        co_await request->Wait();
        if (request->GetArchive()) {
            self->cache = request->GetArchive();
        } else {
            // The request has logged the file and the reason just before.
            platform::Log::Error("Failed to load AssetBundle from file.");
            self->failed = true;
        }
    }
};

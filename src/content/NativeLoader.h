#pragma once

#include <memory>
#include <string>

#include "content/LoaderBase.h"
#include "content/SimpleLoader.h"
#include "platform/assets/FileReadRequest.h"
#include "platform/core/Log.h"

// An alternative to SimpleLoader that reads the whole file into memory first and opens the
// archive from there (Create never chooses it). It looks for the file where SimpleLoader does.
template <class T>
class NativeLoader : public LoaderBase<T> {
public:
    void Init(platform::Component* owner, const std::string& abName, bool ch2OrLater) override {
        const std::string path = SimpleLoader<T>::GetSmpPath(abName, ch2OrLater);
        if (path.empty() || !owner) {
            this->failed = true;
            return;
        }
        auto self = std::static_pointer_cast<NativeLoader<T>>(this->shared_from_this());
        owner->StartRoutine(WaitForNativeLoad(std::move(self), path));
    }

    void Dispose() override {
        LoaderBase<T>::Dispose();
        DisposeNativeMemory();
    }

    void DisposeNativeMemory() { memory.reset(); }

    // The file's bytes while the archive is open from them.
    platform::MediaBytes memory;

private:
    static platform::Routine WaitForNativeLoad(std::shared_ptr<NativeLoader<T>> self,
                                               std::string path) {
        auto read = platform::FileReadRequest::Start(path);
        co_await read->Wait();
        if (!read->Succeeded()) {
            platform::Log::Error(read->Error());
            platform::Log::Error("Failed to load AssetBundle file into native memory.");
            self->DisposeNativeMemory();
            self->failed = true;
            co_return;
        }
        self->memory = read->Bytes();
        auto open = platform::Archive::OpenMemoryAsync(path, self->memory);
        co_await open->Wait();
        if (open->GetArchive()) {
            self->cache = open->GetArchive();
        } else {
            platform::Log::Error("Failed to load AssetBundle on memory.");
            self->DisposeNativeMemory();
            self->failed = true;
        }
    }
};

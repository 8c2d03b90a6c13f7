#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace platform {

class Archive;

// The untyped core of an asset request: the worker decodes the asset ("prepared"), and the
// main thread's first poll after that hands it to its archive, which makes the finished object
// (the parts that must run on the main thread) and records it among the objects loaded from it.
// An archive unloaded in the meantime completes the job without an asset.
class AssetLoadJob {
public:
    AssetLoadJob(std::weak_ptr<Archive> archive, size_t asset);
    AssetLoadJob(const AssetLoadJob&) = delete;
    AssetLoadJob& operator=(const AssetLoadJob&) = delete;

    // A job whose asset was already loaded: done at once.
    static std::shared_ptr<AssetLoadJob> Completed(std::shared_ptr<void> result);

    // Main thread: true once the asset (or its failure) is there.
    bool Poll();
    const std::shared_ptr<void>& Result() const { return result_; }

    // Worker side: set the decoded data (or an error), then mark it ready.
    void SetPrepared(std::shared_ptr<void> prepared, std::string error);

private:
    std::weak_ptr<Archive> archive_;
    size_t asset_ = 0;
    std::atomic<bool> ready_{false};
    std::shared_ptr<void> prepared_;
    std::string error_;
    bool finished_ = false;
    std::shared_ptr<void> result_;
};

}  // namespace platform

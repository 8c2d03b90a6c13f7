/*
 * Hands one decoded asset from the worker to the main thread through ready_, then lets the archive
 * turn it into the result exactly once.
 */
#include "platform/assets/AssetLoadJob.h"

#include "platform/assets/WorkerQueue.h"

#include "platform/assets/Archive.h"

namespace platform {

AssetLoadJob::AssetLoadJob(std::weak_ptr<Archive> archive, size_t asset)
    : archive_(std::move(archive)), asset_(asset) {}

std::shared_ptr<AssetLoadJob> AssetLoadJob::Completed(std::shared_ptr<void> result) {
    auto job = std::make_shared<AssetLoadJob>(std::weak_ptr<Archive>(), 0);
    job->finished_ = true;
    job->result_ = std::move(result);
    return job;
}

void AssetLoadJob::SetPrepared(std::shared_ptr<void> prepared, std::string error) {
    prepared_ = std::move(prepared);
    error_ = std::move(error);
    // The release store comes last, so a poll that sees ready_ also sees prepared_ and error_.
    ready_.store(true, std::memory_order_release);
}

bool AssetLoadJob::Poll() {
    if (finished_) return true;
    WorkerQueue::AwaitIfLockstep();
    if (!ready_.load(std::memory_order_acquire)) return false;
    finished_ = true;
    // If the archive has expired or is no longer loaded, result_ stays null and the job still
    // counts as finished.
    if (auto archive = archive_.lock(); archive && archive->IsLoaded()) {
        result_ = archive->Adopt(asset_, std::move(prepared_), error_);
    }
    prepared_.reset();
    return true;
}

}  // namespace platform

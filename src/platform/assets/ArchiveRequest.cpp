/*
 * Moves the worker's outcome into the request on the first poll that finds it ready; the accessors
 * poll too, so reading a result can itself complete the request.
 */
#include "platform/assets/ArchiveRequest.h"

#include "platform/assets/Archive.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/core/Log.h"

namespace platform {

ArchiveRequest::ArchiveRequest(std::string path) : path_(std::move(path)) {}

bool ArchiveRequest::IsDone() {
    if (finished_) return true;
    WorkerQueue::AwaitIfLockstep();
    // The acquire load makes the worker's writes to the outcome visible before they are moved out
    // below.
    if (!outcome_->ready.load(std::memory_order_acquire)) return false;
    finished_ = true;
    archive_ = std::move(outcome_->archive);
    error_ = std::move(outcome_->error);
    for (const auto& w : outcome_->warnings)
        Log::Warning("Archive " + path_ + ": " + w);
    if (!archive_) Log::Error("Archive " + path_ + " could not be opened: " + error_);
    // Later polls return at finished_, so the released outcome is not touched again.
    outcome_.reset();
    return true;
}

const std::shared_ptr<Archive>& ArchiveRequest::GetArchive() {
    IsDone();
    return archive_;
}

const std::string& ArchiveRequest::Error() {
    IsDone();
    return error_;
}

}  // namespace platform

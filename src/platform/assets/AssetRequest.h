#pragma once

#include <memory>

#include "platform/assets/AssetLoadJob.h"
#include "platform/core/Routine.h"

namespace platform {

// An asset of type T loading in the background (Archive::LoadAssetAsync). Polled on the main
// thread like every asynchronous operation: IsDone, or co_await request->Wait() in a routine.
template <class T>
class AssetRequest {
public:
    explicit AssetRequest(std::shared_ptr<AssetLoadJob> job) : job_(std::move(job)) {}

    bool IsDone() { return job_->Poll(); }
    float Progress() { return IsDone() ? 1.0f : 0.0f; }
    // The asset once done; nullptr before, and when it could not be loaded.
    std::shared_ptr<T> Asset() {
        return IsDone() ? std::static_pointer_cast<T>(job_->Result()) : nullptr;
    }
    bool Succeeded() { return Asset() != nullptr; }

    // The request must outlive the wait (keep it in a local of the routine).
    Until Wait() {
        return Until{[job = job_.get()] { return job->Poll(); }};
    }

private:
    std::shared_ptr<AssetLoadJob> job_;
};

}  // namespace platform

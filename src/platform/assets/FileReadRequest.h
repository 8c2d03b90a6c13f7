#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/MediaBytes.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/core/Routine.h"

namespace platform {

// A whole file read into memory on the worker thread, polled by the main thread like the other
// requests (IsDone, or co_await request->Wait()). It always completes; a file that cannot be
// read completes it without bytes.
class FileReadRequest {
public:
    static std::shared_ptr<FileReadRequest> Start(std::string path);

    bool IsDone() const {
        if (!state_->ready.load(std::memory_order_acquire)) WorkerQueue::AwaitIfLockstep();
        return state_->ready.load(std::memory_order_acquire);
    }
    bool Succeeded() const { return IsDone() && state_->bytes != nullptr; }
    // The bytes once done; nullptr before, and when the file could not be read.
    MediaBytes Bytes() const { return IsDone() ? state_->bytes : nullptr; }
    // Why the read failed; empty otherwise (and before it is done).
    std::string Error() const { return IsDone() ? state_->error : std::string(); }
    const std::string& Path() const { return path_; }

    // The request must outlive the wait (keep it in a local of the routine).
    Until Wait() const {
        return Until{[this] { return IsDone(); }};
    }

private:
    struct State {
        std::atomic<bool> ready{false};
        MediaBytes bytes;
        std::string error;
    };

    std::string path_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform

#pragma once

#include <memory>

#include "platform/core/Routine.h"

namespace platform {

// Progress of work that completes in a later frame (scene loads and unloads, archive opening).
// A routine waits for it with `co_await op->Wait()`.
class AsyncOperation {
public:
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && ok_; }
    float Progress() const { return done_ ? 1.0f : progress_; }

    void SetProgress(float p) { progress_ = p; }
    void Complete(bool ok = true) {
        done_ = true;
        ok_ = ok;
    }

    Until Wait() const {
        return Until{[self = this]() { return self->done_; }};
    }

private:
    bool done_ = false;
    bool ok_ = false;
    float progress_ = 0.0f;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace platform

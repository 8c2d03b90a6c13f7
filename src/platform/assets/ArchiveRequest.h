#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Archive;

// The opening of an archive on the worker thread. The main thread polls it (IsDone, or
// co_await request->Wait() in a routine); the first poll that sees the work finished hands the
// result over and logs, on the main thread, why a file could not be opened (with its path).
// A request always completes: a missing, truncated or foreign file completes it as failed.
class ArchiveRequest {
public:
    explicit ArchiveRequest(std::string path);
    ArchiveRequest(const ArchiveRequest&) = delete;
    ArchiveRequest& operator=(const ArchiveRequest&) = delete;

    bool IsDone();
    bool Succeeded() { return IsDone() && archive_ != nullptr; }
    float Progress() { return IsDone() ? 1.0f : 0.0f; }
    // The opened archive; nullptr until done, and after a failure.
    const std::shared_ptr<Archive>& GetArchive();
    // Why opening failed; empty otherwise.
    const std::string& Error();
    const std::string& Path() const { return path_; }

    Until Wait() {
        return Until{[this] { return IsDone(); }};
    }

private:
    friend class Archive;

    // Written by the worker before it sets ready.
    struct Outcome {
        std::atomic<bool> ready{false};
        std::shared_ptr<Archive> archive;
        std::string error;
        std::vector<std::string> warnings;
    };

    std::string path_;
    std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
    bool finished_ = false;
    std::shared_ptr<Archive> archive_;
    std::string error_;
};

}  // namespace platform

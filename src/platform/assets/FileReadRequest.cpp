/*
 * Reads a whole file on the shared worker queue, while the caller gets its request back without
 * waiting.
 */
#include "platform/assets/FileReadRequest.h"

#include <vector>

#include "platform/assets/WorkerQueue.h"
#include "platform/io/File.h"

namespace platform {

std::shared_ptr<FileReadRequest> FileReadRequest::Start(std::string path) {
    auto request = std::make_shared<FileReadRequest>();
    request->path_ = path;
    WorkerQueue::Shared().Post([state = request->state_, path = std::move(path)] {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        const IoResult r = File::ReadAllBytes(path, *bytes);
        if (r) {
            state->bytes = std::move(bytes);
        } else {
            state->error = r.error;
        }
        // Stored last, with release order: a thread that sees ready through an acquire load also
        // sees the bytes or error.
        state->ready.store(true, std::memory_order_release);
    });
    return request;
}

}  // namespace platform

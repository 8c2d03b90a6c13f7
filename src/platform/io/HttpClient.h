#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class HttpRequest;

// The one multi handle behind every HttpRequest. Poll runs the transfers without blocking; it is
// hooked into the current world's frame (before the updates) when a request starts, and tests or
// tools without a frame loop call it themselves. Chunk handlers run inside Poll.
class HttpClient {
public:
    static void Poll();
    // Requests started and not yet done.
    static size_t ActiveCount();

private:
    friend class HttpRequest;
    // The request is not owned: its owner keeps it, and destroying it ends its transfer.
    static bool Add(HttpRequest* request);
    static void Remove(HttpRequest* request);
};

}  // namespace platform

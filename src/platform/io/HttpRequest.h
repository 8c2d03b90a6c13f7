#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"

namespace platform {

// One HTTP(S) GET, run by the client's multi handle (HttpClient), which is polled once a frame:
// nothing here blocks and no thread is seen. The body either streams to a chunk handler as it
// arrives or, without one, is kept (up to a limit) for Body().
//
// Only a 2xx answer's body reaches the handler: an error page is never taken for content. A
// request ends in one of three ways: done with a response code (IsHttpError for 400 and above),
// a network error (no connection, a timeout, a TLS failure, a transfer cut short, the handler
// refusing a chunk, Abort), each with its text in Error().
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    struct Options {
        // A connection that is not made in this time fails.
        long connectTimeoutSeconds = 10;
        // A transfer slower than lowSpeedBytes per second for lowSpeedSeconds fails, so a
        // stalled server ends the request instead of holding it for ever.
        long lowSpeedBytes = 1;
        long lowSpeedSeconds = 15;
        // A kept body larger than this fails the request (streamed bodies have no limit here).
        size_t maxBodyBytes = 16u << 20;
    };
    // Takes one chunk of a 2xx body; false stops the transfer (a network error).
    using ChunkHandler = std::function<bool(std::span<const uint8_t> chunk)>;

    // Starts a GET. Only http and https addresses are fetched (also through redirects); https
    // checks the peer's certificate and name.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, ChunkHandler onChunk = {});
    static std::shared_ptr<HttpRequest> Get(const std::string& url, ChunkHandler onChunk,
                                            const Options& options);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const { return done_; }
    bool IsNetworkError() const { return done_ && networkError_; }
    bool IsHttpError() const { return done_ && !networkError_ && responseCode_ >= 400; }
    // The status of the last response (0 before one arrived).
    long ResponseCode() const { return responseCode_; }
    // Why a failed request failed ("HTTP 404" for an error status); empty otherwise.
    const std::string& Error() const { return error_; }
    // The kept body (empty when a chunk handler took it).
    const std::string& Body() const { return body_; }
    const std::string& Url() const { return url_; }
    // Bytes of a 2xx body received so far.
    int64_t BytesReceived() const { return received_; }

    // Ends the transfer now as a network error; nothing more reaches the handler. Not from
    // inside the chunk handler: that one answers false instead.
    void Abort();
    // For a routine: co_await request->Wait().
    Until Wait() const;

    // The text as one path segment of an address: everything but unreserved characters
    // percent-encoded (so "/", "?" and "#" cannot change the address).
    static std::string EscapePathSegment(std::string_view text);

private:
    friend class HttpClient;
    HttpRequest() = default;
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    void Finish(int curlCode);
    void FailNow(std::string message);

    void* easy_ = nullptr;
    std::string url_;
    ChunkHandler onChunk_;
    Options options_;
    std::string body_;
    std::string error_;
    char errorBuffer_[256] = {};
    long responseCode_ = 0;
    int64_t received_ = 0;
    bool done_ = false;
    bool networkError_ = false;
    bool refused_ = false;
};

}  // namespace platform

/*
 * Runs one GET on a curl easy handle. Get configures the handle and passes it to HttpClient, whose
 * Poll makes curl call OnWrite for arriving data and calls Finish once the transfer ends. OnWrite
 * hands the chunks of a 2xx answer to the handler or gathers them in body_; refused_ remembers
 * that it stopped the transfer, so that Finish can word the error. FailNow ends a request that
 * could not start or was aborted.
 */
#include "platform/io/HttpRequest.h"

#include "platform/io/CurlLibrary.h"
#include "platform/io/HttpClient.h"

namespace platform {
namespace {

// Bytes curl reads from the socket at a time: large enough that one poll a frame keeps a local
// transfer fast, small enough to cost nothing beside the archives.
constexpr long kBufferBytes = 128 * 1024;
// With 5, a sixth redirect ends the transfer as a curl error, which Finish reports as a network
// error.
constexpr long kMaxRedirects = 5;

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, ChunkHandler onChunk) {
    return Get(url, std::move(onChunk), Options{});
}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url, ChunkHandler onChunk,
                                              const Options& options) {
    // The constructor is private, so make_shared can't be used.
    std::shared_ptr<HttpRequest> r(new HttpRequest());
    r->url_ = url;
    r->onChunk_ = std::move(onChunk);
    r->options_ = options;
    const CurlLibrary* curl = CurlLibrary::Get();
    CURL* easy = curl ? curl->easy_init() : nullptr;
    if (!easy) {
        // A request that fails to start is still returned, already done and with its error set, so
        // callers need no null check.
        r->FailNow(curl ? "cannot make an HTTP request for " + url : CurlLibrary::Error());
        return r;
    }
    r->easy_ = easy;
    curl->easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
    curl->easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    // curl keeps this pointer and writes to it during the transfer; the buffer is a member so that
    // it lives as long as the handle.
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer_);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnWrite);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    curl->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytes);
    curl->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options.lowSpeedSeconds);
    curl->easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferBytes);
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "advplayer");
    if (!HttpClient::Add(r.get())) r->FailNow("cannot start the HTTP request for " + url);
    return r;
}

HttpRequest::~HttpRequest() {
    if (easy_) {
        // curl wants an easy handle out of the multi before it is cleaned up.
        HttpClient::Remove(this);
        CurlLibrary::Get()->easy_cleanup(static_cast<CURL*>(easy_));
    }
}

void HttpRequest::FailNow(std::string message) {
    done_ = true;
    networkError_ = true;
    error_ = std::move(message);
}

void HttpRequest::Abort() {
    if (done_) return;
    HttpClient::Remove(this);
    FailNow("the request was aborted");
}

Until HttpRequest::Wait() const {
    // Captures a plain pointer, so the request must outlive the wait.
    return Until{[self = this] { return self->done_; }};
}

size_t HttpRequest::OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    const size_t n = size * count;
    // Returning fewer bytes than offered makes curl fail the transfer with a write error.
    if (r->refused_) return 0;
    long code = 0;
    CurlLibrary::Get()->easy_getinfo(static_cast<CURL*>(r->easy_), CURLINFO_RESPONSE_CODE, &code);
    // Redirect and error pages are not the content asked for.
    if (code < 200 || code >= 300) return n;
    r->received_ += static_cast<int64_t>(n);
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    if (r->onChunk_) {
        if (n > 0 && !r->onChunk_(std::span<const uint8_t>(bytes, n))) {
            r->refused_ = true;
            return 0;
        }
        return n;
    }
    // A body of exactly maxBodyBytes passes: with a limit of 100 and 90 bytes kept, 10 more fit
    // and 11 are refused.
    if (r->body_.size() + n > r->options_.maxBodyBytes) {
        r->refused_ = true;
        r->error_ = "the answer is larger than " + std::to_string(r->options_.maxBodyBytes) +
                    " bytes: " + r->url_;
        return 0;
    }
    r->body_.append(data, n);
    return n;
}

void HttpRequest::Finish(int curlCode) {
    done_ = true;
    const CurlLibrary* curl = CurlLibrary::Get();
    curl->easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &responseCode_);
    const auto code = static_cast<CURLcode>(curlCode);
    // This comes before the status check: a 200 answer cut short keeps its response code but is a
    // network error.
    if (code != CURLE_OK) {
        networkError_ = true;
        if (refused_ && error_.empty()) {
            error_ = "the receiver stopped the transfer of " + url_;
        } else if (error_.empty()) {
            error_ = errorBuffer_[0] ? errorBuffer_ : curl->easy_strerror(code);
            error_ += " (" + url_ + ")";
        }
        return;
    }
    if (responseCode_ >= 400) error_ = "HTTP " + std::to_string(responseCode_) + " (" + url_ + ")";
}

std::string HttpRequest::EscapePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, since a negative char would give a negative index into kHex. The character "/"
        // is 0x2F and becomes "%2F".
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                                (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' ||
                                u == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace platform

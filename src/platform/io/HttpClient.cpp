/*
 * Drives the running HTTP transfers from one shared curl multi handle, created at the first
 * request. Add registers a request's easy handle and hooks Poll into the current world; Poll moves
 * data, then collects finished transfers, takes each out through Remove and reports its result to
 * HttpRequest::Finish. The active list holds bare pointers, so a request has to leave it before it
 * is destroyed.
 */
#include "platform/io/HttpClient.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/CurlLibrary.h"
#include "platform/io/HttpRequest.h"
#include "platform/render/WorldAttachment.h"

namespace platform {
namespace {

struct ClientState {
    CURLM* multi = nullptr;
    std::vector<HttpRequest*> active;
    WorldAttachment attachment;
};

ClientState& S() {
    static ClientState state;
    return state;
}

void AttachToWorld() {
    if (!World::Exists()) return;
    World& world = World::Current();
    ClientState& s = S();
    // One hook per world is enough: without this check each further request would add another Poll
    // to the frame.
    if (s.attachment.IsAttachedTo(world)) return;
    auto token = s.attachment.Attach(world);
    world.AddReleaseHandler([token] {});
    world.AddHook(
        World::Phase::PreUpdate, [] { HttpClient::Poll(); }, -400);
}

}  // namespace

bool HttpClient::Add(HttpRequest* request) {
    ClientState& s = S();
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return false;
    if (!s.multi) {
        s.multi = curl->multi_init();
        if (!s.multi) return false;
    }
    if (curl->multi_add_handle(s.multi, static_cast<CURL*>(request->easy_)) != CURLM_OK)
        return false;
    s.active.push_back(request);
    AttachToWorld();
    return true;
}

void HttpClient::Remove(HttpRequest* request) {
    ClientState& s = S();
    const auto it = std::find(s.active.begin(), s.active.end(), request);
    // A request that is not listed is ignored, so the destructor can call this after Poll or Abort
    // has already removed it.
    if (it == s.active.end()) return;
    s.active.erase(it);
    CurlLibrary::Get()->multi_remove_handle(s.multi, static_cast<CURL*>(request->easy_));
}

size_t HttpClient::ActiveCount() {
    return S().active.size();
}

void HttpClient::Poll() {
    ClientState& s = S();
    if (!s.multi || s.active.empty()) return;
    const CurlLibrary* curl = CurlLibrary::Get();
    int running = 0;
    if (const CURLMcode code = curl->multi_perform(s.multi, &running); code != CURLM_OK) {
        Log::Error(std::string("HTTP client: ") + curl->multi_strerror(code));
    }
    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(s.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        // Gives back the HttpRequest pointer that Get stored on the easy handle as
        // CURLOPT_PRIVATE.
        curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;
        // The message belongs to the handle: read it before the handle leaves the multi.
        if (request) {
            Remove(request);
            request->Finish(static_cast<int>(result));
        }
    }
}

}  // namespace platform

/*
 * Fills a table of libcurl functions on the first request for it and remembers the outcome for the
 * rest of the run. Get hands out the table only when every function was found and the global setup
 * succeeded; otherwise the reason stays available through Error.
 */
#include "platform/io/CurlLibrary.h"

#include "platform/core/Log.h"
#include "platform/io/LoadedLibrary.h"

namespace platform {
namespace {

// The soname of the libcurl the program was built against (its ABI has been 4 since 2006).
constexpr const char* kLibrary = "libcurl.so.4";

CurlLibrary gTable;
bool gTried = false;
bool gLoaded = false;
std::string gError;

void LoadOnce() {
    // Kept for the rest of the run: requests may live until the program ends.
    LoadedLibrary library(kLibrary, "libcurl");
    auto resolve = [&](auto& slot, const char* name) { library.Resolve(slot, name); };
    resolve(gTable.global_init, "curl_global_init");
    resolve(gTable.easy_init, "curl_easy_init");
    resolve(gTable.easy_setopt, "curl_easy_setopt");
    resolve(gTable.easy_getinfo, "curl_easy_getinfo");
    resolve(gTable.easy_cleanup, "curl_easy_cleanup");
    resolve(gTable.easy_strerror, "curl_easy_strerror");
    resolve(gTable.multi_init, "curl_multi_init");
    resolve(gTable.multi_add_handle, "curl_multi_add_handle");
    resolve(gTable.multi_remove_handle, "curl_multi_remove_handle");
    resolve(gTable.multi_perform, "curl_multi_perform");
    resolve(gTable.multi_info_read, "curl_multi_info_read");
    resolve(gTable.multi_strerror, "curl_multi_strerror");
    // This check has to come before the first call through the table, which may have unfilled
    // slots.
    if (!library.Complete()) {
        gError = library.Error();
        return;
    }
    // libcurl's global setup must run before its other functions are used, so it belongs to
    // loading.
    if (const CURLcode code = gTable.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        gError = std::string("libcurl could not be set up: ") + gTable.easy_strerror(code);
        return;
    }
    gLoaded = true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    if (!gTried) {
        // Set before the attempt, so a failure is neither retried nor logged again.
        gTried = true;
        LoadOnce();
        if (!gLoaded) Log::Error(gError);
    }
    // The table may be partly filled after a failure, so callers get nullptr instead.
    return gLoaded ? &gTable : nullptr;
}

const std::string& CurlLibrary::Error() {
    return gError;
}

}  // namespace platform

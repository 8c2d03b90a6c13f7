#pragma once

// libcurl, loaded when the first HTTP request is made rather than when the program starts: it
// brings some twenty further shared libraries (TLS, compression, name lookup, directory and
// authentication libraries) that a story which never downloads would load before its first frame.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace platform {

class CurlLibrary {
public:
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;

    // The table, loaded (and curl_global_init run) on the first call; nullptr, with the reason
    // in the log once, when the library cannot be loaded. Main thread only.
    static const CurlLibrary* Get();
    // Why Get gave nothing.
    static const std::string& Error();
};

}  // namespace platform

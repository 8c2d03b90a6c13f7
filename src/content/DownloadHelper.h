#pragma once

#include <cstdint>
#include <string>

// The records of downloaded archives in the global progress ("glb"): which archive was
// verified at which server version.
class DownloadHelper {
public:
    // Removes the first record of the name and appends (name, version). Writes no file.
    static void SetDownload(const std::string& name, int32_t version);
    // The version of the first record of the name; -1 without one.
    static int32_t GetVersion(const std::string& name);
    // The length of the downloaded file; -1 when there is none.
    static int64_t GetSize(const std::string& name);
};

#pragma once

// What checking one downloadable archive against the server's list found.
enum class CRCResult {
    Error = -1,        // the server's list does not have it
    Match = 0,         // on the device and current
    UnMatch = 1,       // on the device but not current (version or size differ, or a
                       // downloaded file failed its check)
    NotFileExist = 2,  // not on the device
};

inline const char* CRCResultName(CRCResult r) {
    switch (r) {
        case CRCResult::Error:
            return "Error";
        case CRCResult::Match:
            return "Match";
        case CRCResult::UnMatch:
            return "UnMatch";
        case CRCResult::NotFileExist:
            return "NotFileExist";
    }
    return "?";
}

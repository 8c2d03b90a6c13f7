/*
 * Tracks a download run as a queue: Entry adds archives and their sizes, GetNowFileName gives the
 * front one, and ProcEnd counts it and moves on.
 */
#include "content/ExecDownloadInfo.h"

void ExecDownloadInfo::Clear() {
    fileNames.clear();
    flags.clear();
    downloadedSize = 0;
    downloadSize = 0;
    downloadedCount = 0;
    downloadCount = 0;
}

void ExecDownloadInfo::Entry(const std::string& fileName, int32_t size) {
    // PopFileName leaves flags alone, so a name already finished is also refused until Clear.
    if (flags.contains(fileName)) return;
    fileNames.push_back(fileName);
    downloadSize += size;
    downloadCount = static_cast<int32_t>(fileNames.size());
    flags[fileName] = 1;
}

std::string ExecDownloadInfo::GetNowFileName() const {
    return fileNames.empty() ? std::string() : fileNames.front();
}

bool ExecDownloadInfo::PopFileName() {
    if (fileNames.empty()) return false;
    fileNames.erase(fileNames.begin());
    return !fileNames.empty();
}

bool ExecDownloadInfo::ProcEnd() {
    ++downloadedCount;
    return PopFileName();
}

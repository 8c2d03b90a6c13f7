/*
 * Keeps the name and version records of downloaded archives in the global progress and measures
 * the files themselves. Without a global progress object, SetDownload does nothing and GetVersion
 * gives -1.
 */
#include "content/DownloadHelper.h"

#include <algorithm>

#include "content/AssetBundleManager.h"
#include "content/GlobalData.h"
#include "platform/io/File.h"

void DownloadHelper::SetDownload(const std::string& name, int32_t version) {
    if (!GlobalData::instance) return;
    auto& records = GlobalData::instance->downloads;
    const auto it = std::find_if(records.begin(), records.end(),
                                 [&](const Download& d) { return d.name == name; });
    // Erasing before appending keeps a name from gaining a second record; an updated archive moves
    // to the end of the list.
    if (it != records.end()) records.erase(it);
    records.push_back({name, version});
}

int32_t DownloadHelper::GetVersion(const std::string& name) {
    if (!GlobalData::instance) return -1;
    for (const Download& d : GlobalData::instance->downloads) {
        if (d.name == name) return d.version;
    }
    return -1;
}

int64_t DownloadHelper::GetSize(const std::string& name) {
    const std::string path = AssetBundleManager::GetDownloadPath(name);
    return path.empty() ? -1 : platform::File::Length(path);
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Who hears how the archive lists and downloads go (the start menus). The group ids handed back
// are those the caller passed in; for a run, the groups of the run.
class IDownloadAssetBundleListener {
public:
    using Groups = std::vector<std::string>;

    // The server's list is about to be asked for.
    virtual void OnDownloadListStart(const Groups& productIDs) = 0;
    // The request for the list has ended.
    virtual void OnDownloadListResult(bool success, const Groups& productIDs) = 0;
    // A download run begins.
    virtual void OnDownloadAssetBundleStart(int64_t downloadedSize, int64_t downloadSize,
                                            int32_t downloadedCount, int32_t downloadCount) = 0;
    // After every received piece of an archive.
    virtual void OnDownloadAssetBundleProcess(int64_t downloadedSize, int64_t downloadSize,
                                              int32_t downloadedCount, int32_t downloadCount) = 0;
    // One archive arrived and passed its check.
    virtual void OnDownloadAssetBundleSuccess(const std::string& assetBundleName) = 0;
    // The run has ended; a failed run reports zeros.
    virtual void OnDownloadAssetBundleResult(bool success, int64_t downloadedSize,
                                             int64_t downloadSize, int32_t downloadedCount,
                                             int32_t downloadCount, const Groups& productIDs) = 0;

protected:
    ~IDownloadAssetBundleListener() = default;
};

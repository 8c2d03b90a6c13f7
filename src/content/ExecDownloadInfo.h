#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The running download: the archives still to fetch (the first is the one in transfer), what
// the run has received and verified, and the set of names queued, each queued once.
class ExecDownloadInfo {
public:
    std::vector<std::string> fileNames;
    int64_t downloadedSize = 0;
    // Summed in 64 bits: a run over several archives may pass 2 GiB.
    int64_t downloadSize = 0;
    int32_t downloadedCount = 0;
    int32_t downloadCount = 0;
    std::map<std::string, int> flags;

    void Clear();
    // Queues the name with its size unless it is queued already.
    void Entry(const std::string& fileName, int32_t size);
    // The first queued name; empty when nothing is queued.
    std::string GetNowFileName() const;
    // Drops the first name; true when names remain (false also when none was queued).
    bool PopFileName();
    // One more archive verified; then PopFileName.
    bool ProcEnd();
};

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/io/IoResult.h"

namespace platform {

// Replaces several files as close to together as the file system allows: every file is first
// written to its temporary file and flushed to the disk, and only when all of them are on the disk
// are they renamed over their targets, in the order they were added. A failure while writing
// leaves every target as it was; a failure during the renames (which do not fail in practice
// within one folder) leaves the first CommittedCount() targets replaced and the rest unchanged.
class FileBatch {
public:
    void Add(std::string path, std::string bytes);
    size_t Size() const { return files_.size(); }
    IoResult Commit();
    size_t CommittedCount() const { return committed_; }

private:
    struct Entry {
        std::string path;
        std::string bytes;
    };
    std::vector<Entry> files_;
    size_t committed_ = 0;
};

}  // namespace platform

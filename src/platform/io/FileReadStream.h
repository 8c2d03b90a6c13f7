#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/io/IoResult.h"

namespace platform {

// Reads a file in pieces (checksums over large downloads) without holding it whole. The file is
// closed when the stream goes, also after a failed read.
class FileReadStream {
public:
    FileReadStream() = default;
    ~FileReadStream();
    FileReadStream(const FileReadStream&) = delete;
    FileReadStream& operator=(const FileReadStream&) = delete;

    IoResult Open(const std::string& path);
    // Up to size bytes into buffer; got is 0 at the end of the file.
    IoResult Read(void* buffer, size_t size, int64_t& got);
    void Close();

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace platform

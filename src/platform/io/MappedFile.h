#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/io/IoResult.h"

namespace platform {

// A file mapped read-only into memory, to read a large file once from front to back (the
// checksum over a downloaded archive) without copying it through a buffer. Unmapped when the
// object goes. An empty file gives an empty view; a file that cannot be mapped (a pipe, a
// device) fails to open, and the caller reads it as a stream instead.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    IoResult Open(const std::string& path);
    // The file's bytes as they were when it was opened; empty when nothing is open.
    std::span<const uint8_t> Bytes() const { return {static_cast<const uint8_t*>(data_), size_}; }
    // Lets the pages of bytes [offset, offset + length) go from this process's memory once they
    // have been read (offset a multiple of the page size); touched again, they are read again.
    // A front-to-back reader that forgets each block keeps its resident memory at one block.
    void Forget(size_t offset, size_t length);
    void Close();

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform

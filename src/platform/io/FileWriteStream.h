#pragma once

#include <cstddef>
#include <string>

#include "platform/io/IoResult.h"

namespace platform {

// Writes a file from chunks (a download, a large export) without ever exposing a partial file:
// the chunks go to the temporary file beside the target, and Commit flushes it and renames it over
// the target. A stream destroyed without Commit removes its temporary file and leaves the target
// as it was.
class FileWriteStream {
public:
    FileWriteStream() = default;
    explicit FileWriteStream(std::string path) { Open(std::move(path)); }
    ~FileWriteStream();
    FileWriteStream(const FileWriteStream&) = delete;
    FileWriteStream& operator=(const FileWriteStream&) = delete;
    FileWriteStream(FileWriteStream&& other) noexcept;
    FileWriteStream& operator=(FileWriteStream&& other) noexcept;

    IoResult Open(std::string path);
    // The same with the temporary file at tempPath (it must be on the target's file system).
    IoResult Open(std::string path, std::string tempPath);
    // After a failure every further Write fails too, and Commit reports the first error.
    IoResult Write(const void* data, size_t size);
    // Flushes the bytes to the disk and closes the temporary file; the target is not touched yet.
    IoResult Finish();
    // Finish if needed, then rename over the target. With syncFolder the rename itself is flushed
    // too; callers that commit several files into one folder sync it once at the end instead.
    IoResult Commit(bool syncFolder = true);
    // Drops what was written; the target stays as it was.
    void Discard();

    bool IsOpen() const { return fd_ >= 0 || finished_; }
    const std::string& Path() const { return path_; }
    // Where the bytes are until Commit (empty once committed or discarded).
    const std::string& TempPath() const { return tempPath_; }
    size_t BytesWritten() const { return written_; }

private:
    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool finished_ = false;
    size_t written_ = 0;
    IoResult state_;
};

}  // namespace platform

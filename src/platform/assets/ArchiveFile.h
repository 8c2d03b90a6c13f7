#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/TransparentStringHash.h"
#include "platform/audio/MediaBytes.h"
#include "platform/audio/MediaStream.h"

struct zip;

namespace platform {

// An opened zip file (libzip) with an index of its entries by name. Reads may come from any
// thread: each one takes the file's lock. Entries that are stored uncompressed can also be read
// in place through a stream of their own, which opens the file again so that a movie decoding
// on its worker thread never waits for the main thread's reads.
class ArchiveFile {
public:
    struct Entry {
        std::string name;  // as stored, folders included
        uint64_t index = 0;
        int64_t size = 0;  // uncompressed
        int64_t storedSize = 0;
        bool compressed = false;
        int32_t method = 0;  // the zip compression method
        uint32_t crc = 0;
    };

    // Entries larger than this are never read into memory.
    static constexpr int64_t kMaxReadSize = 512LL * 1024 * 1024;

    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // nullptr and the reason in error when the file is missing, damaged or not a zip file.
    static std::unique_ptr<ArchiveFile> Open(const std::string& path, std::string* error);
    // The same over a zip file held in memory; the bytes are kept for the file's life.
    static std::unique_ptr<ArchiveFile> OpenMemory(std::string name, MediaBytes bytes,
                                                   std::string* error);
    // The library's handle on the zip file at path, or on the one in bytes when they are set
    // (they must outlive the handle); nullptr and the reason in error when it cannot be opened.
    static zip* OpenZip(const std::string& path, const MediaBytes& bytes, std::string* error);

    // The path, or the name given to a file in memory.
    const std::string& Path() const { return path_; }
    // The bytes of a file opened from memory; nullptr for a file on disk.
    const MediaBytes& Memory() const { return memory_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // nullptr when there is no such entry.
    const Entry* Find(std::string_view name) const;

    // The whole entry; nullptr and the reason in error when it cannot be read (a damaged entry
    // fails its checksum, and sizes the table of contents declares are checked against the
    // stored bytes before anything is allocated for them).
    MediaBytes Read(const Entry& entry, std::string* error) const;
    // A stream over an entry stored uncompressed; nullptr and the reason in error otherwise.
    std::unique_ptr<MediaStream> OpenStream(const Entry& entry, std::string* error) const;

private:
    ArchiveFile() = default;
    static std::unique_ptr<ArchiveFile> Index(std::unique_ptr<ArchiveFile> file,
                                              std::string* error);

    // Why an entry's declared sizes cannot be true of this file (empty when they can be).
    std::string ImplausibleSize(const Entry& entry) const;

    std::string path_;
    MediaBytes memory_;  // the bytes of a file opened from memory
    int64_t byteSize_ = 0;  // of the whole zip file
    zip* zip_ = nullptr;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, TransparentStringHash, std::equal_to<>> byName_;
    mutable std::mutex mutex_;
};

}  // namespace platform

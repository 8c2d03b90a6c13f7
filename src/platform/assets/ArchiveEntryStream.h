#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/MediaBytes.h"
#include "platform/audio/MediaStream.h"

struct zip;
struct zip_file;

namespace platform {

// An entry of a zip file stored uncompressed, read in place through its own libzip handle (the
// file is opened again, so the stream is independent of every other reader). Movies stream
// from their archive this way instead of being copied into memory.
class ArchiveEntryStream final : public MediaStream {
public:
    ~ArchiveEntryStream() override;

    // Opens entry `index` of the zip file at path (or of the zip file in memory, when bytes is
    // set) and checks that it is still the entry expected (name and size), so that a file
    // replaced since it was indexed is not read by mistake.
    static std::unique_ptr<ArchiveEntryStream> Open(const std::string& path, MediaBytes bytes,
                                                    uint64_t index, const std::string& name,
                                                    int64_t size, std::string* error);

    int64_t Read(uint8_t* buffer, int64_t size) override;
    bool Seek(int64_t position) override;
    int64_t Position() const override { return position_; }
    int64_t Size() const override { return size_; }

private:
    ArchiveEntryStream() = default;

    MediaBytes bytes_;
    zip* zip_ = nullptr;
    zip_file* file_ = nullptr;
    int64_t size_ = 0;
    int64_t position_ = 0;
};

}  // namespace platform

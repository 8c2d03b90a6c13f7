#pragma once

#include <cstdint>

namespace platform {

// Bytes of a media container read in place rather than from a whole file or from memory: an
// entry of an archive, read where it lies. One decoder reads it, from one thread at a time.
class MediaStream {
public:
    virtual ~MediaStream() = default;

    // Copies up to size bytes from the current position; 0 at the end, -1 on a read error.
    virtual int64_t Read(uint8_t* buffer, int64_t size) = 0;
    // Moves to an absolute position in 0..Size(); false when it cannot.
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Position() const = 0;
    virtual int64_t Size() const = 0;
};

}  // namespace platform

/*
 * A ring buffer for one writing and one reading thread. The two positions count frames since the
 * start and are not wrapped, so their difference is the fill level, and full and empty stay
 * distinct. Each side stores its own position alone.
 */
#include "platform/audio/AudioStream.h"

#include <algorithm>

namespace platform {

AudioStream::AudioStream(size_t capacityFrames)
    : data_(std::make_unique<float[]>(std::max<size_t>(capacityFrames, 1) * Channels)),
      capacity_(std::max<size_t>(capacityFrames, 1)) {}

// Acquire pairs with the release in Read: space counts as free once its frames have been copied
// out.
size_t AudioStream::FreeFrames() const {
    return capacity_ -
           (writePos_.load(std::memory_order_relaxed) - readPos_.load(std::memory_order_acquire));
}

size_t AudioStream::AvailableFrames() const {
    return writePos_.load(std::memory_order_acquire) - readPos_.load(std::memory_order_relaxed);
}

size_t AudioStream::Write(const float* frames, size_t count) {
    const size_t w = writePos_.load(std::memory_order_relaxed);
    const size_t n = std::min(count, FreeFrames());
    const size_t start = w % capacity_;
    // Splits the copy at the buffer's end: with capacity 10, position 8 and 5 frames, 2 go to the
    // end and 3 to the front.
    const size_t first = std::min(n, capacity_ - start);
    std::copy_n(frames, first * Channels, data_.get() + start * Channels);
    std::copy_n(frames + first * Channels, (n - first) * Channels, data_.get());
    // Must follow the copies, or the reader could take frames not yet written.
    writePos_.store(w + n, std::memory_order_release);
    return n;
}

size_t AudioStream::Read(float* out, size_t count) {
    const size_t r = readPos_.load(std::memory_order_relaxed);
    const size_t n = std::min(count, AvailableFrames());
    const size_t start = r % capacity_;
    const size_t first = std::min(n, capacity_ - start);
    std::copy_n(data_.get() + start * Channels, first * Channels, out);
    std::copy_n(data_.get(), (n - first) * Channels, out + first * Channels);
    readPos_.store(r + n, std::memory_order_release);
    return n;
}

bool AudioStream::Drained() const {
    // Read the flag first: frames written before Finish are then visible to AvailableFrames.
    return finished_.load(std::memory_order_acquire) && AvailableFrames() == 0;
}

}  // namespace platform

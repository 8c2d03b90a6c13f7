#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace platform {

// Sound that arrives while it plays (a movie's sound track): stereo float frames at the mixer's
// rate, written by one producer thread (the movie decoder) and read by the audio thread, without
// locks. An audio source plays it with PlayStream; when the producer has called Finish and the
// reader has taken everything, the source stops by itself.
class AudioStream {
public:
    static constexpr int Channels = 2;

    explicit AudioStream(size_t capacityFrames);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    size_t CapacityFrames() const { return capacity_; }

    // Producer side. Copies as many of count interleaved frames as fit; returns that number.
    size_t Write(const float* frames, size_t count);
    size_t FreeFrames() const;
    // No more frames will be written.
    void Finish() { finished_.store(true, std::memory_order_release); }

    // Consumer side. Copies up to count frames; returns the number copied.
    size_t Read(float* out, size_t count);
    size_t AvailableFrames() const;
    // Finish was called and every frame has been read.
    bool Drained() const;

private:
    std::unique_ptr<float[]> data_;
    size_t capacity_;
    alignas(64) std::atomic<size_t> readPos_{0};
    alignas(64) std::atomic<size_t> writePos_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AVFrame;
struct SwrContext;

namespace platform {

// Turns decoded FFmpeg audio frames of any rate, layout and sample format into interleaved
// samples at the mixer's rate (FFmpeg's resampler). Clips keep 16-bit samples with one or two
// channels; a movie's sound goes out as stereo floats.
class AudioConverter {
public:
    enum class Format { Int16, Float };

    AudioConverter(int outChannels, Format format, int outRate);
    ~AudioConverter();
    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    // Converts one frame, or with nullptr returns what the resampler still holds. Returns the
    // number of output frames now in Data(), or -1 (with Error()) when conversion failed.
    int Convert(const AVFrame* frame);
    const uint8_t* Data() const { return buffer_.data(); }
    int Channels() const { return outChannels_; }
    const std::string& Error() const { return error_; }

private:
    bool Configure(const AVFrame* frame);

    int outChannels_;
    Format format_;
    int outRate_;
    SwrContext* swr_ = nullptr;
    int inRate_ = 0;
    int inFormat_ = -1;
    uint64_t inLayoutHash_ = 0;
    std::vector<uint8_t> buffer_;
    std::string error_;
};

}  // namespace platform

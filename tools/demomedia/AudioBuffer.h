#pragma once

#include <cstddef>
#include <vector>

namespace demomedia {

// Interleaved float samples. A looping buffer wraps everything written past its end round to
// its start, and its filters run over it twice, so that it plays on from its last sample into
// its first without a seam.
class AudioBuffer {
public:
    static constexpr int kRate = 44100;

    AudioBuffer(int channels, double seconds, bool loop);

    int Channels() const { return channels_; }
    long Frames() const { return frames_; }
    bool Loops() const { return loop_; }
    double Seconds() const { return static_cast<double>(frames_) / kRate; }
    std::vector<float>& Samples() { return data_; }
    const std::vector<float>& Samples() const { return data_; }

    // Adds to one frame; outside frames are dropped, or wrapped when the buffer loops.
    void Add(long frame, float left, float right) {
        if (loop_) {
            frame %= frames_;
            if (frame < 0) frame += frames_;
        } else if (frame < 0 || frame >= frames_) {
            return;
        }
        float* p = &data_[static_cast<size_t>(frame) * channels_];
        if (channels_ == 1) {
            p[0] += 0.5f * (left + right);
        } else {
            p[0] += left;
            p[1] += right;
        }
    }
    float Get(long frame, int channel) const {
        return data_[static_cast<size_t>(frame) * channels_ + channel];
    }

    void MixFrom(const AudioBuffer& other, float gain);
    void Scale(float gain);
    // Scales so the highest peak is at the given level; silence stays silent.
    void Normalize(float peak);
    // Soft saturation that keeps every sample inside (-1, 1).
    void SoftClip();
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    void Lowpass(double cutoffHz);
    void Highpass(double cutoffHz);
    // A small room: four combs and two all-passes per channel.
    void Reverb(float mix, float room);
    float Peak() const;

private:
    template <typename Step>
    void Filter(Step step, int passes);

    int channels_;
    long frames_;
    bool loop_;
    std::vector<float> data_;
};

}  // namespace demomedia

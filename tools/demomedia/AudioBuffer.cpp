/*
 * Holds sound as interleaved float samples and changes it in place by mixing, gain, fades and
 * filters. Lowpass, Highpass and Reverb each supply a step function with its own state, and Filter
 * runs it over the samples in time order. Buffers marked as loops go through twice so that their
 * end leads into their start. None of these operations changes the buffer's length.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demomedia {

AudioBuffer::AudioBuffer(int channels, double seconds, bool loop)
    : channels_(channels), frames_(static_cast<long>(std::lround(seconds * kRate))), loop_(loop) {
    if (channels < 1 || channels > 2 || frames_ <= 0)
        throw std::invalid_argument("bad audio buffer");
    // Starts as silence. Channel c of frame i lives at i * channels_ + c, the layout the loops
    // below rely on.
    data_.assign(static_cast<size_t>(frames_) * channels_, 0.0f);
}

void AudioBuffer::MixFrom(const AudioBuffer& other, float gain) {
    for (long i = 0; i < other.frames_; ++i) {
        const float l = other.Get(i, 0) * gain;
        // For a mono source channels_ - 1 is 0, so its one channel feeds both sides.
        const float r = other.Get(i, other.channels_ - 1) * gain;
        Add(i, l, r);
    }
}

void AudioBuffer::Scale(float gain) {
    for (float& s : data_)
        s *= gain;
}

float AudioBuffer::Peak() const {
    float peak = 0;
    for (float s : data_)
        peak = std::max(peak, std::abs(s));
    return peak;
}

void AudioBuffer::Normalize(float peak) {
    const float p = Peak();
    // A silent buffer is left alone, since dividing by its peak would blow up.
    if (p > 1e-9f) Scale(peak / p);
}

void AudioBuffer::SoftClip() {
    for (float& s : data_)
        s = std::tanh(s);
}

void AudioBuffer::FadeIn(double seconds) {
    const long n = std::min<long>(frames_, static_cast<long>(seconds * kRate));
    for (long i = 0; i < n; ++i) {
        // The gain starts at 0 and stops one step short of 1: four frames get 0, 0.25, 0.5 and
        // 0.75. With n at 0 the loop does not run, so nothing is divided by zero.
        const float g = static_cast<float>(i) / static_cast<float>(n);
        for (int c = 0; c < channels_; ++c)
            data_[static_cast<size_t>(i) * channels_ + c] *= g;
    }
}

void AudioBuffer::FadeOut(double seconds) {
    const long n = std::min<long>(frames_, static_cast<long>(seconds * kRate));
    for (long i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        // Counts back from the end, so the very last frame gets gain 0.
        const long f = frames_ - 1 - i;
        for (int c = 0; c < channels_; ++c)
            data_[static_cast<size_t>(f) * channels_ + c] *= g;
    }
}

template <typename Step>
void AudioBuffer::Filter(Step step, int passes) {
    // A looping buffer is filtered twice round: the first pass only warms the filter state with
    // the end of the loop, the second writes, so the start follows on from the end.
    std::vector<float> out(data_.size());
    for (int pass = 0; pass < passes; ++pass) {
        const bool write = pass == passes - 1;
        for (long i = 0; i < frames_; ++i) {
            for (int c = 0; c < channels_; ++c) {
                const size_t k = static_cast<size_t>(i) * channels_ + c;
                const float y = step(c, data_[k]);
                if (write) out[k] = y;
            }
        }
    }
    // Output is collected apart from data_, so the second pass still reads the unfiltered samples.
    data_.swap(out);
}

void AudioBuffer::Lowpass(double cutoffHz) {
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * cutoffHz / kRate));
    // One value per channel, declared outside the step so that it carries over from the first pass
    // to the second.
    float state[2] = {0, 0};
    Filter([&](int c, float x) { return state[c] += a * (x - state[c]); }, loop_ ? 2 : 1);
}

void AudioBuffer::Highpass(double cutoffHz) {
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * cutoffHz / kRate));
    float state[2] = {0, 0};
    Filter(
        [&](int c, float x) {
            state[c] += a * (x - state[c]);
            // What remains after taking away the lowpassed signal is the high part.
            return x - state[c];
        },
        loop_ ? 2 : 1);
}

void AudioBuffer::Reverb(float mix, float room) {
    static const int combLengths[4] = {1557, 1617, 1491, 1422};
    static const int allpassLengths[2] = {225, 556};
    struct Channel {
        std::vector<float> comb[4];
        int combPos[4] = {0, 0, 0, 0};
        float combLow[4] = {0, 0, 0, 0};
        std::vector<float> all[2];
        int allPos[2] = {0, 0};
    } ch[2];
    for (int c = 0; c < 2; ++c) {
        const int spread = c * 23;  // a slight difference between left and right widens the room
        for (int k = 0; k < 4; ++k)
            ch[c].comb[k].assign(static_cast<size_t>(combLengths[k] + spread), 0.0f);
        for (int k = 0; k < 2; ++k)
            ch[c].all[k].assign(static_cast<size_t>(allpassLengths[k] + spread), 0.0f);
    }
    // Room 0 gives 0.7 and room 1 gives 0.98; staying below 1 is what makes the echoes die away.
    const float feedback = 0.7f + 0.28f * room;
    const float damp = 0.25f;
    Filter(
        [&](int c, float x) {
            Channel& s = ch[c];
            float wet = 0;
            const float in = x * 0.3f;
            for (int k = 0; k < 4; ++k) {
                // The cell is read before it is overwritten, so y is what was stored one full
                // buffer length ago: 1557 frames on the left and 1580 on the right for the first
                // comb.
                float& cell = s.comb[k][static_cast<size_t>(s.combPos[k])];
                const float y = cell;
                // Blending in a quarter of the previous value dulls each repeat, so high
                // frequencies fade sooner than low ones.
                s.combLow[k] = y * (1 - damp) + s.combLow[k] * damp;
                cell = in + s.combLow[k] * feedback;
                if (++s.combPos[k] >= static_cast<int>(s.comb[k].size())) s.combPos[k] = 0;
                wet += y;
            }
            for (int k = 0; k < 2; ++k) {
                float& cell = s.all[k][static_cast<size_t>(s.allPos[k])];
                const float buf = cell;
                // The store needs the old wet value, so it comes before wet is replaced.
                cell = wet + buf * 0.5f;
                wet = buf - wet;
                if (++s.allPos[k] >= static_cast<int>(s.all[k].size())) s.allPos[k] = 0;
            }
            // Mix 0 returns the input unchanged and mix 1 only the reverb. Without a loop, a tail
            // running past the last frame is cut off.
            return x * (1 - mix) + wet * mix;
        },
        loop_ ? 2 : 1);
}

}  // namespace demomedia

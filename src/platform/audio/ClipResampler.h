#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Turns interleaved float frames of one or two channels, at any rate, into 16-bit frames at the
// mixer's rate, appended to a clip's samples as they arrive. A source at the mixer's rate is
// copied; any other is resampled by a windowed-sinc filter (Kaiser window, 32 taps at rates up
// to the mixer's, passband to 97 % of the lower Nyquist frequency), with output frame k taken at
// the input's time k / outRate: the sound neither starts late nor gains a tail of silence. The
// rate may change between calls, as it does between the parts of a chained Ogg file: what the
// earlier rate still holds is flushed first.
class ClipResampler {
public:
    ClipResampler(int channels, int outRate, std::vector<int16_t>* out);

    // Adds frames at inRate (above 0).
    void Put(const float* interleaved, int frames, int inRate);
    // Appends what the filter still holds; call after the last Put.
    void Finish();

    // A float sample in -1..1 as 16 bits: clamped, scaled by 32767 and rounded to nearest.
    static int16_t ToInt16(float v);

private:
    void Start(int inRate);
    // Writes every output frame whose taps lie within the input held so far.
    void Produce(int64_t inputEnd);

    int channels_;
    int outRate_;
    int inRate_ = 0;
    std::vector<int16_t>* out_;

    // The filter: phases_ rows of taps_ weights, row p for an output that falls p / phases_ of
    // the way from input frame i to i + 1, weighting frames i - half_ + 1 .. i - half_ + taps_
    // (taps_ is 2 * half_ rounded up to whole groups of eight, the added weights 0).
    int half_ = 0;
    int taps_ = 0;
    int64_t phases_ = 0;
    bool exactPhases_ = true;
    std::vector<float> filter_;

    // Input frames from heldStart_ on, one row per channel (the frames before 0 are silence).
    std::vector<float> held_[2];
    int64_t heldStart_ = 0;
    int64_t inputFrames_ = 0;  // input frames put at this rate
    // Where the next output frame falls in the input: frame base_ plus fraction_ / steps_ of
    // the way to the next (steps_ = outRate / gcd(inRate, outRate)); each output frame moves
    // on by wholeStep_ frames and fractionStep_ steps.
    int64_t base_ = 0;
    int64_t fraction_ = 0;
    int64_t steps_ = 1;
    int64_t wholeStep_ = 0;
    int64_t fractionStep_ = 0;
};

}  // namespace platform

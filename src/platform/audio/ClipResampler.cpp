#include "platform/audio/ClipResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <numeric>

namespace platform {
namespace {

constexpr int kHalfTaps = 16;
constexpr double kCutoff = 0.97;
constexpr double kKaiserBeta = 9;
// Rates whose ratio to the mixer's has a larger denominator share this many phases, the
// nearest one taken (a timing error of a 4096th of a frame at most).
constexpr int64_t kMostPhases = 2048;

constexpr int kGroup = 8;

// The dot product of one row of weights with taps input frames, in eight running sums that the
// compiler can keep in one vector register.
float Dot(const float* weights, const float* in, int taps) {
    float sums[kGroup] = {};
    for (int m = 0; m < taps; m += kGroup) {
        for (int j = 0; j < kGroup; ++j)
            sums[j] += weights[m + j] * in[m + j];
    }
    return ((sums[0] + sums[4]) + (sums[1] + sums[5])) +
           ((sums[2] + sums[6]) + (sums[3] + sums[7]));
}

double BesselI0(double x) {
    double sum = 1;
    double term = 1;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
        if (term < sum * 1e-12) break;
    }
    return sum;
}

}  // namespace

ClipResampler::ClipResampler(int channels, int outRate, std::vector<int16_t>* out)
    : channels_(channels < 2 ? 1 : 2), outRate_(outRate), out_(out) {}

int16_t ClipResampler::ToInt16(float v) {
    if (std::isnan(v)) return 0;
    const float s = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(s));
}

void ClipResampler::Start(int inRate) {
    inRate_ = inRate;
    inputFrames_ = 0;
    base_ = 0;
    fraction_ = 0;
    for (auto& h : held_)
        h.clear();
    heldStart_ = 0;
    filter_.clear();
    if (inRate == outRate_) return;

    // Below the mixer's rate the filter passes up to the input's Nyquist frequency; above it,
    // up to the mixer's, and it is as much longer in input frames.
    const double scale = std::min(1.0, static_cast<double>(outRate_) / inRate);
    const int half = static_cast<int>(std::ceil(kHalfTaps / scale));
    half_ = half;
    taps_ = (2 * half + kGroup - 1) / kGroup * kGroup;
    const int64_t g = std::gcd<int64_t>(inRate, outRate_);
    steps_ = outRate_ / g;
    wholeStep_ = inRate / outRate_;
    fractionStep_ = inRate % outRate_ / g;
    exactPhases_ = steps_ <= kMostPhases;
    phases_ = exactPhases_ ? steps_ : kMostPhases;
    const double cutoff = kCutoff * scale;  // of the input's Nyquist frequency
    const double i0Beta = BesselI0(kKaiserBeta);
    filter_.resize(static_cast<size_t>(phases_ * taps_));
    for (int64_t p = 0; p < phases_; ++p) {
        const double fraction = static_cast<double>(p) / phases_;
        float* row = filter_.data() + p * taps_;
        double sum = 0;
        for (int m = 0; m < taps_; ++m) {
            // The distance of tap m's input frame from the output's time, in input frames.
            const double d = (m - (half - 1)) - fraction;
            const double x = m < 2 * half ? d / half : 1;
            const double window =
                std::abs(x) >= 1 ? 0 : BesselI0(kKaiserBeta * std::sqrt(1 - x * x)) / i0Beta;
            const double arg = std::numbers::pi * cutoff * d;
            const double sinc = std::abs(arg) < 1e-12 ? 1 : std::sin(arg) / arg;
            row[m] = static_cast<float>(sinc * window);
            sum += row[m];
        }
        for (int m = 0; m < taps_; ++m)
            row[m] = static_cast<float>(row[m] / sum);  // a constant keeps its level
    }
    // The taps of the first outputs reach before the sound: silence there.
    for (int c = 0; c < channels_; ++c)
        held_[c].assign(static_cast<size_t>(half), 0.0f);
    heldStart_ = -half;
}

void ClipResampler::Put(const float* interleaved, int frames, int inRate) {
    if (frames <= 0 || inRate <= 0) return;
    if (inRate != inRate_) {
        Finish();
        Start(inRate);
    }
    const size_t samples = static_cast<size_t>(frames) * channels_;
    if (inRate_ == outRate_) {
        const size_t start = out_->size();
        out_->resize(start + samples);
        std::transform(interleaved, interleaved + samples,
                       out_->begin() + static_cast<ptrdiff_t>(start), ToInt16);
        return;
    }
    for (int c = 0; c < channels_; ++c) {
        std::vector<float>& h = held_[c];
        const size_t start = h.size();
        h.resize(start + static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            h[start + static_cast<size_t>(i)] = interleaved[static_cast<size_t>(i) * channels_ + c];
    }
    inputFrames_ += frames;
    Produce(inputFrames_);
}

void ClipResampler::Produce(int64_t inputEnd) {
    const int64_t heldEnd = heldStart_ + static_cast<int64_t>(held_[0].size());
    for (; base_ < inputEnd; base_ += wholeStep_, fraction_ += fractionStep_) {
        if (fraction_ >= steps_) {
            fraction_ -= steps_;
            ++base_;
            if (base_ >= inputEnd) break;
        }
        int64_t first = base_ - (half_ - 1);
        if (first + taps_ + 1 > heldEnd) break;
        const int64_t phase =
            exactPhases_ ? fraction_ : (fraction_ * phases_ + steps_ / 2) / steps_;
        const float* row = filter_.data();
        if (phase == phases_) {  // rounded up to the next frame
            ++first;
        } else {
            row += phase * taps_;
        }
        const size_t at = static_cast<size_t>(first - heldStart_);
        for (int c = 0; c < channels_; ++c)
            out_->push_back(ToInt16(Dot(row, held_[c].data() + at, taps_)));
    }
    // Drop the input no later output reaches, once it is a good part of what is held.
    const int64_t keepFrom = base_ - half_;
    const int64_t drop = std::min(keepFrom - heldStart_, heldEnd - heldStart_);
    if (drop > 4096) {
        for (int c = 0; c < channels_; ++c)
            held_[c].erase(held_[c].begin(), held_[c].begin() + static_cast<ptrdiff_t>(drop));
        heldStart_ += drop;
    }
}

void ClipResampler::Finish() {
    if (inRate_ == 0 || inRate_ == outRate_ || inputFrames_ == 0) return;
    // The taps of the last outputs reach past the sound: silence there.
    for (int c = 0; c < channels_; ++c)
        held_[c].insert(held_[c].end(), static_cast<size_t>(taps_ + 1), 0.0f);
    Produce(inputFrames_);
    for (auto& h : held_)
        h.clear();
    inputFrames_ = 0;
    inRate_ = 0;
}

}  // namespace platform

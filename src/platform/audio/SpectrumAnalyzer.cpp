#include "platform/audio/SpectrumAnalyzer.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/LoadedLibrary.h"

namespace platform {
namespace {

// kissfft, loaded at the first spectrum rather than when the program starts.
struct KissFft {
    decltype(&::kiss_fftr_alloc) alloc = nullptr;
    decltype(&::kiss_fftr) run = nullptr;
};

// The table, loaded on the first call from any thread; nullptr, with the reason logged once,
// when the library cannot be loaded.
const KissFft* Library() {
    static KissFft table;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        // The soname of the kissfft the program was built against, given by the build. Kept
        // for the rest of the run.
        LoadedLibrary library(ADV_KISSFFT_SONAME, "kissfft");
        library.Resolve(table.alloc, "kiss_fftr_alloc");
        library.Resolve(table.run, "kiss_fftr");
        loaded = library.Complete();
        if (!loaded) Log::Error(library.Error());
    });
    return loaded ? &table : nullptr;
}

double Weight(FftWindow window, int n, int size) {
    const double x = 2.0 * std::numbers::pi * n / (size - 1);
    switch (window) {
        case FftWindow::Rectangular:
            return 1.0;
        case FftWindow::Triangle:
            return 1.0 - std::abs(2.0 * n / (size - 1) - 1.0);
        case FftWindow::Hamming:
            return 0.54 - 0.46 * std::cos(x);
        case FftWindow::Hanning:
            return 0.5 * (1.0 - std::cos(x));
        case FftWindow::Blackman:
            return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
        case FftWindow::BlackmanHarris:
            return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                   0.01168 * std::cos(3 * x);
    }
    return 1.0;
}

// One FFT set-up and its buffers per block size, made on first use and kept for the thread.
struct Plan {
    int size = 0;
    FftWindow window = FftWindow::Rectangular;
    kiss_fftr_cfg cfg = nullptr;
    std::vector<float> weights;
    float weightSum = 1.0f;
    std::vector<kiss_fft_scalar> in;
    std::vector<kiss_fft_cpx> out;
};

struct Plans {
    std::vector<Plan> plans;
    ~Plans() {
        for (Plan& p : plans)
            kiss_fftr_free(p.cfg);
    }
    Plan& For(int size, FftWindow window) {
        for (Plan& p : plans) {
            if (p.size != size) continue;
            if (p.window != window) Weigh(p, window);
            return p;
        }
        Plan p;
        p.size = size;
        p.cfg = Library() ? Library()->alloc(size, 0, nullptr, nullptr) : nullptr;
        p.in.resize(size);
        p.out.resize(size / 2 + 1);
        Weigh(p, window);
        plans.push_back(std::move(p));
        return plans.back();
    }
    static void Weigh(Plan& p, FftWindow window) {
        p.window = window;
        p.weights.resize(p.size);
        double sum = 0;
        for (int n = 0; n < p.size; ++n) {
            p.weights[n] = static_cast<float>(Weight(window, n, p.size));
            sum += p.weights[n];
        }
        p.weightSum = static_cast<float>(sum);
    }
};

}  // namespace

bool SpectrumAnalyzer::IsValidBinCount(size_t bins) {
    return bins >= MinBins && bins <= MaxBins && (bins & (bins - 1)) == 0;
}

void SpectrumAnalyzer::Compute(std::span<const float> input, std::span<float> out,
                               FftWindow window) {
    if (!IsValidBinCount(out.size())) {
        throw std::out_of_range("spectrum: the bin count must be a power of two from 8 to 2048");
    }
    if (input.size() != out.size() * 2) {
        throw std::out_of_range("spectrum: the block must hold twice as many samples as bins");
    }
    thread_local Plans plans;
    const int size = static_cast<int>(input.size());
    Plan& p = plans.For(size, window);
    for (int n = 0; n < size; ++n)
        p.in[n] = input[n] * p.weights[n];
    // Without the library the spectrum reads as silence.
    if (!p.cfg) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    Library()->run(p.cfg, p.in.data(), p.out.data());
    // Scaled by the window's sum so that a sine's amplitude reads back as itself.
    const float scale = p.weightSum > 0 ? 2.0f / p.weightSum : 0.0f;
    for (size_t k = 0; k < out.size(); ++k) {
        const float mag = std::hypot(p.out[k].r, p.out[k].i);
        out[k] = mag * (k == 0 ? scale * 0.5f : scale);
    }
}

}  // namespace platform

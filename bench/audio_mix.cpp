// Mixing cost: 16 playing sources rendered for one second of 48 kHz stereo output, in the
// device's block size. The goal is under 1 % of one core (10 ms per second of audio).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerChannel.h"

using namespace platform;

namespace {

std::shared_ptr<AudioClip> Tone(double hz, int channels, double seconds) {
    const int frames = static_cast<int>(seconds * Mixer::SampleRate);
    std::vector<float> s(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float v =
            0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / Mixer::SampleRate));
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i) * channels + c] = v;
    }
    return AudioClip::FromSamples("tone", channels, s);
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void BM_MixSixteenSourcesForOneSecond(benchmark::State& state) {
    Mixer mixer;
    std::vector<std::unique_ptr<MixerChannel>> channels;
    for (int i = 0; i < 16; ++i) {
        auto c = std::make_unique<MixerChannel>();
        // Half mono (voices, effects), half stereo (music, loops), all looping so they play
        // the whole second.
        c->SetClip(Tone(220.0 + 40 * i, i % 2 ? 2 : 1, 1.3 + 0.1 * i));
        c->SetLoop(true);
        c->SetVolume(0.5f + 0.03f * i);
        c->Play();
        channels.push_back(std::move(c));
    }
    constexpr int kBlock = 512;
    std::vector<float> out(kBlock * Mixer::Channels);
    float volume = 0.5f;
    const double cpuStart = ThreadCpuSeconds();
    for (auto _ : state) {
        for (int done = 0; done < Mixer::SampleRate; done += kBlock) {
            mixer.Render(out.data(), kBlock);
        }
        // A fade on one source, as the game's music cross-fades do every frame.
        volume = volume > 0.9f ? 0.5f : volume + 0.01f;
        channels[0]->SetVolume(volume);
        mixer.Update();
        benchmark::DoNotOptimize(out.data());
    }
    for (auto& c : channels) {
        if (!c->IsPlaying()) state.SkipWithError("a source stopped playing");
    }
    // One iteration is one second of audio, so its CPU time in seconds × 100 is the share of
    // one core that mixing takes.
    state.counters["percent_of_one_core"] =
        100.0 * (ThreadCpuSeconds() - cpuStart) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixSixteenSourcesForOneSecond)->Unit(benchmark::kMillisecond);

// What the lip sync and the spectrum bars cost the main thread each frame.
void BM_ReadOutputAndSpectrumOfASource(benchmark::State& state) {
    Mixer mixer;
    MixerChannel c;
    c.SetClip(Tone(440, 1, 2.0));
    c.SetLoop(true);
    c.Play();
    std::vector<float> out(2048 * Mixer::Channels);
    mixer.Render(out.data(), 2048);
    std::vector<float> samples(1024), spectrum(64);
    for (auto _ : state) {
        c.GetOutputData(samples, 0);
        c.GetSpectrumData(spectrum, 0, FftWindow::Hanning);
        benchmark::DoNotOptimize(samples.data());
        benchmark::DoNotOptimize(spectrum.data());
    }
}
BENCHMARK(BM_ReadOutputAndSpectrumOfASource)->Unit(benchmark::kMicrosecond);

}  // namespace

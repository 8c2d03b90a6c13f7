// Movie decoding speed: the demo's 1280x720 movie decoded on the player's worker thread (one
// decoding thread, picture converted to RGBA at the target size, sound resampled for the mixer)
// as fast as the frames are taken. The goal is at least 4 times real time on one core.
//
// The movie is ADV_BENCH_MOVIE when set (the demo's title movie, once the demo content has
// movies), else a 5 s 1280x720 30 fps H.264/AAC movie made here with the ffmpeg tool.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioStream.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoDecoder.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

std::string FindMovie() {
    if (const char* env = std::getenv("ADV_BENCH_MOVIE")) return env;
    static const fs::path made =
        fs::temp_directory_path() / ("advplayer_bench_movie_" + std::to_string(getpid()) + ".mp4");
    if (!fs::exists(made)) {
        const std::string cmd =
            "ffmpeg -nostdin -loglevel error -y -f lavfi -i "
            "testsrc2=size=1280x720:rate=30:duration=5 "
            "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=5 -c:v libx264 -preset "
            "medium "
            "-crf 23 -pix_fmt yuv420p -c:a aac -ac 2 '" +
            made.string() + "'";
        if (std::system(cmd.c_str()) != 0) return {};
    }
    return made.string();
}

void BM_DecodeMovie(benchmark::State& state) {
    const std::string path = FindMovie();
    auto clip = path.empty() ? nullptr : VideoClip::FromFile(path);
    if (!clip) {
        state.SkipWithError("no movie to decode");
        return;
    }
    double movieSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        VideoDecoder::Settings settings;
        settings.targetWidth = 1280;
        settings.targetHeight = 720;
        settings.audio = std::make_shared<AudioStream>(VideoDecoder::AudioBufferFrames);
        VideoDecoder decoder(clip, settings);
        double last = 0;
        std::vector<float> sink(4096 * 2);
        while (true) {
            // Drain the sound as the mixer would, so none of it is dropped.
            while (settings.audio->Read(sink.data(), 4096) > 0) {
            }
            if (const VideoDecoder::Frame* f = decoder.Front()) {
                last = f->time;
                ++frames;
                benchmark::DoNotOptimize(f->rgba.data());
                decoder.PopFront();
                continue;
            }
            if (decoder.Ended()) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto info = decoder.GetInfo();
        movieSeconds += last + (info.frameRate > 0 ? 1.0 / info.frameRate : 0);
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Seconds of movie per second of wall time.
    state.counters["times_real_time"] =
        benchmark::Counter(movieSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeMovie)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

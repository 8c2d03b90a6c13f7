// Opening an archive of 500 entries (400 pictures, 100 sounds) on the worker thread and at once,
// finding assets by name, and loading 100 sprites from it (read, decoded, made into sprites).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Archive.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "support/BenchFolder.h"
#include "support/BenchMedia.h"

namespace {

constexpr int kPictures = 400;
constexpr int kSounds = 100;

std::string PictureName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "bg_%03d", i);
    return name;
}

// The archive, packed once per run in a temporary folder.
class BenchArchive {
public:
    BenchArchive() {
        platform::Log::SetEchoLevel(platform::Log::Level::Error);
        const std::string src = folder_ / "src";
        std::filesystem::create_directories(src);
        std::mt19937 random(1);
        // Noisy pictures, so that each is about as large as a real one of its size.
        for (int i = 0; i < kPictures; ++i) {
            BenchMedia::WritePng(src + "/" + PictureName(i) + ".png", 64, [&](int x, int) {
                return static_cast<uint8_t>(random() % 64 + x);
            });
        }
        for (int i = 0; i < kSounds; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/03_%04d.wav", i);
            BenchMedia::WriteWav(src + name, 2400, [](int k) { return (k * 97) & 0x3fff; });
        }
        path_ = folder_ / "bench.zip";
        BenchMedia::Pack(src, path_);
    }
    const std::string& Path() const { return path_; }

private:
    BenchFolder folder_;
    std::string path_;
};

const BenchArchive& Fixture() {
    static BenchArchive archive;
    return archive;
}

// What the story's menu sees: the request made, then polled until it completes.
void BM_OpenOnTheWorker(benchmark::State& state) {
    const std::string path = Fixture().Path();
    for (auto _ : state) {
        auto request = platform::Archive::OpenAsync(path);
        while (!request->IsDone())
            std::this_thread::yield();
        if (!request->GetArchive()) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(request->GetArchive().get());
    }
}
BENCHMARK(BM_OpenOnTheWorker)->Unit(benchmark::kMillisecond);

void BM_OpenAtOnce(benchmark::State& state) {
    const std::string path = Fixture().Path();
    for (auto _ : state) {
        auto archive = platform::Archive::Open(path, nullptr);
        if (!archive || archive->Assets().size() != kPictures + kSounds) {
            state.SkipWithError("open failed");
        }
        benchmark::DoNotOptimize(archive.get());
    }
}
BENCHMARK(BM_OpenAtOnce)->Unit(benchmark::kMillisecond);

// One name looked for among the 500, half of them missing.
void BM_NamedLookup(benchmark::State& state) {
    auto archive = platform::Archive::Open(Fixture().Path(), nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < 2 * kPictures; i += 2)
        names.push_back(PictureName(i));
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += archive->Contains(names[i]) ? 1 : 0;
        i = (i + 1) % names.size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_NamedLookup);

// A sound that is in use asked for again: the lookup gives the object already loaded.
void BM_LoadedSoundLookup(benchmark::State& state) {
    auto archive = platform::Archive::Open(Fixture().Path(), nullptr);
    std::vector<std::shared_ptr<platform::AudioClip>> held;
    std::vector<std::string> names;
    for (int i = 0; i < kSounds; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "03_%04d", i);
        names.push_back(name);
        held.push_back(archive->LoadAsset<platform::AudioClip>(name));
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(archive->LoadAsset<platform::AudioClip>(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_LoadedSoundLookup);

// The stored bytes of 100 pictures, as sprite loading reads them before decoding.
void BM_Read100Pictures(benchmark::State& state) {
    auto archive = platform::Archive::Open(Fixture().Path(), nullptr);
    for (auto _ : state) {
        size_t bytes = 0;
        for (int i = 0; i < 100; ++i)
            bytes += archive->LoadBytes(PictureName(i * 4))->size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_Read100Pictures)->Unit(benchmark::kMillisecond);

// 100 sprites loaded at once (64x64 pictures), none of them in use before.
void BM_Load100Sprites(benchmark::State& state) {
    auto archive = platform::Archive::Open(Fixture().Path(), nullptr);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto sprite = archive->LoadAsset<platform::Sprite>(PictureName(i * 4));
            if (!sprite) state.SkipWithError("sprite missing");
            benchmark::DoNotOptimize(sprite.get());
        }
    }
}
BENCHMARK(BM_Load100Sprites)->Unit(benchmark::kMillisecond);

// The same in the background: 100 requests, then polled until all are done.
void BM_Load100SpritesInTheBackground(benchmark::State& state) {
    auto archive = platform::Archive::Open(Fixture().Path(), nullptr);
    std::vector<std::shared_ptr<platform::AssetRequest<platform::Sprite>>> requests;
    for (auto _ : state) {
        requests.clear();
        for (int i = 0; i < 100; ++i) {
            requests.push_back(archive->LoadAssetAsync<platform::Sprite>(PictureName(i * 4)));
        }
        for (auto& r : requests) {
            while (!r->IsDone())
                std::this_thread::yield();
            if (!r->Asset()) state.SkipWithError("sprite missing");
        }
    }
}
BENCHMARK(BM_Load100SpritesInTheBackground)->Unit(benchmark::kMillisecond);

}  // namespace

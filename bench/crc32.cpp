// The download check's CRC-32 against zlib's crc32: over a 256 MB buffer in memory, and over a
// 256 MB file read in 1 MiB blocks (as a downloaded archive is checked; the file is in the page
// cache after the first pass). The goal is zlib's speed: a time ratio to zlib of at least 0.9,
// i.e. CRC32 no slower than zlib / 0.9. Run: build/bench/bench_crc32
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/CRC32.h"
#include "platform/io/File.h"
#include "support/BenchFolder.h"

namespace {

constexpr size_t kBytes = 256u << 20;

const std::vector<uint8_t>& Buffer() {
    static const std::vector<uint8_t> buffer = [] {
        std::vector<uint8_t> b(kBytes);
        uint32_t x = 12345;
        for (auto& c : b) {
            x = x * 1664525u + 1013904223u;
            c = static_cast<uint8_t>(x >> 24);
        }
        return b;
    }();
    return buffer;
}

void BM_Crc32Buffer(benchmark::State& state) {
    const auto& b = Buffer();
    CRC32 crc;
    for (auto _ : state)
        benchmark::DoNotOptimize(crc.Calc(b));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_Crc32Buffer)->Unit(benchmark::kMillisecond);

void BM_ZlibBuffer(benchmark::State& state) {
    const auto& b = Buffer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(crc32(0, b.data(), static_cast<uInt>(b.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_ZlibBuffer)->Unit(benchmark::kMillisecond);

void BM_Crc32File(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder / "archive.zip";
    if (!platform::File::WriteAllBytes(path, Buffer())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    CRC32 crc;
    uint32_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(value = crc.Calc(path));
    if (value != static_cast<uint32_t>(crc32(0, Buffer().data(), static_cast<uInt>(kBytes))))
        state.SkipWithError("the file's CRC-32 differs from zlib's");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_Crc32File)->Unit(benchmark::kMillisecond);

}  // namespace

#include "platform/audio/VorbisDecoder.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/ClipResampler.h"

namespace platform {
namespace {

constexpr int kMaxChannels = 8;
// Rates outside these are no real recording; a rate of a few hertz would turn a small file into
// minutes of samples at the mixer's rate.
constexpr long kMinRate = 4000;
constexpr long kMaxRate = 384000;
constexpr int kBlockFrames = 4096;
// An Ogg page is at most 65307 bytes: the last one starts within this many of the end.
constexpr size_t kTailBytes = 65536;

// Gains of each channel, in the Vorbis order for its channel count, on the left and the right
// side of a stereo mix: front sides at full level, centre and surrounds at -3 dB, the back
// centre at -6 dB on both sides, the LFE left out. Scaled at use so that a side's gains sum to 1.
constexpr float kHalfPower = 0.70710678f;
struct Downmix {
    int channels;
    float left[kMaxChannels];
    float right[kMaxChannels];
};
constexpr Downmix kDownmixes[] = {
    // L C R
    {3, {1, kHalfPower, 0}, {0, kHalfPower, 1}},
    // FL FR BL BR
    {4, {1, 0, kHalfPower, 0}, {0, 1, 0, kHalfPower}},
    // FL C FR BL BR
    {5, {1, kHalfPower, 0, kHalfPower, 0}, {0, kHalfPower, 1, 0, kHalfPower}},
    // FL C FR BL BR LFE
    {6, {1, kHalfPower, 0, kHalfPower, 0, 0}, {0, kHalfPower, 1, 0, kHalfPower, 0}},
    // FL C FR SL SR BC LFE
    {7,
     {1, kHalfPower, 0, kHalfPower, 0, kHalfPower* kHalfPower, 0},
     {0, kHalfPower, 1, 0, kHalfPower, kHalfPower* kHalfPower, 0}},
    // FL C FR SL SR BL BR LFE
    {8,
     {1, kHalfPower, 0, kHalfPower, 0, kHalfPower, 0, 0},
     {0, kHalfPower, 1, 0, kHalfPower, 0, kHalfPower, 0}},
};

bool Takes(const vorbis_info* info) {
    return info && info->channels >= 1 && info->channels <= kMaxChannels &&
           info->rate >= kMinRate && info->rate <= kMaxRate;
}

// One block of planar samples as interleaved frames of outChannels (1 or 2).
void Interleave(float** pcm, int inChannels, int frames, int outChannels, float* out) {
    if (inChannels == outChannels) {
        for (int i = 0; i < frames; ++i) {
            for (int c = 0; c < inChannels; ++c)
                out[i * outChannels + c] = pcm[c][i];
        }
        return;
    }
    if (inChannels == 1) {  // a mono part of a chained stereo file
        for (int i = 0; i < frames; ++i)
            out[2 * i] = out[2 * i + 1] = pcm[0][i];
        return;
    }
    float left[kMaxChannels] = {1, 0};
    float right[kMaxChannels] = {0, 1};
    for (const Downmix& d : kDownmixes) {
        if (d.channels != inChannels) continue;
        float sum = 0;
        for (int c = 0; c < inChannels; ++c)
            sum += d.left[c];
        for (int c = 0; c < inChannels; ++c) {
            left[c] = d.left[c] / sum;
            right[c] = d.right[c] / sum;
        }
    }
    for (int i = 0; i < frames; ++i) {
        float l = 0;
        float r = 0;
        for (int c = 0; c < inChannels; ++c) {
            l += pcm[c][i] * left[c];
            r += pcm[c][i] * right[c];
        }
        if (outChannels == 2) {
            out[2 * i] = l;
            out[2 * i + 1] = r;
        } else {
            out[i] = 0.5f * (l + r);  // a stereo part of a chained mono file
        }
    }
}

// The granule position of the last page in the bytes (the sound's length in frames, as the file
// declares it), or -1.
int64_t LastGranule(std::span<const uint8_t> bytes) {
    constexpr size_t kHeader = 27;
    for (size_t at = bytes.size() < kHeader ? 0 : bytes.size() - kHeader + 1; at-- > 0;) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0 || bytes[at + 4] != 0) continue;
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i)
            granule = granule << 8 | bytes[at + 6 + i];
        // -1: no packet ends on the page.
        if (granule != ~uint64_t{0}) return static_cast<int64_t>(granule & (~uint64_t{0} >> 1));
    }
    return -1;
}

VorbisDecoder::Outcome DecodeOpened(OggVorbis_File* file, int64_t lastGranule, int rate,
                                    ClipSamples* out, std::string* error) {
    const vorbis_info* first = ov_info(file, -1);
    if (!Takes(first)) return VorbisDecoder::Outcome::NotVorbis;

    ClipSamples samples;
    samples.channels = std::min(first->channels, 2);
    if (lastGranule > 0) samples.Reserve(static_cast<double>(lastGranule) / first->rate, rate);
    {
        ClipResampler resampler(samples.channels, rate, &samples.data);
        std::vector<float> block(static_cast<size_t>(kBlockFrames) * 2);
        for (;;) {
            float** pcm = nullptr;
            int link = 0;
            const long n = ov_read_float(file, &pcm, kBlockFrames, &link);
            if (n == 0) break;
            // A gap (a page lost or damaged): decoding goes on after it.
            if (n == OV_HOLE) continue;
            // A damaged part: what came before it is kept.
            if (n < 0) break;
            const vorbis_info* info = ov_info(file, link);
            if (!Takes(info)) break;
            const int frames = static_cast<int>(std::min<long>(n, kBlockFrames));
            Interleave(pcm, info->channels, frames, samples.channels, block.data());
            resampler.Put(block.data(), frames, static_cast<int>(info->rate));
        }
        resampler.Finish();
    }
    if (samples.data.empty()) {
        *error = "no samples";
        return VorbisDecoder::Outcome::Failed;
    }
    samples.Trim();
    *out = std::move(samples);
    return VorbisDecoder::Outcome::Decoded;
}

struct OggFile {
    OggVorbis_File file{};
    bool open = false;
    ~OggFile() {
        if (open) ov_clear(&file);
    }
};

// The stream is read front to back only (libvorbisfile is given no seek): it then never looks
// for the end of the file first, which a cut-off or damaged file may not have.
struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (m->size - m->pos) / size);
    std::memcpy(buffer, m->data + m->pos, items * size);
    m->pos += items * size;
    return items;
}

size_t ReadFile(void* buffer, size_t size, size_t count, void* source) {
    return std::fread(buffer, size, count, static_cast<FILE*>(source));
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool VorbisDecoder::StartsOgg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

VorbisDecoder::Outcome VorbisDecoder::DecodeMemory(std::span<const uint8_t> bytes, int rate,
                                                   ClipSamples* out, std::string* error) {
    if (!StartsOgg(bytes)) return Outcome::NotVorbis;
    MemorySource source{bytes.data(), bytes.size(), 0};
    OggFile ogg;
    // A stream libvorbisfile does not open (no Vorbis in it, damaged headers) is left to FFmpeg.
    if (ov_open_callbacks(&source, &ogg.file, nullptr, 0,
                          {ReadMemory, nullptr, nullptr, nullptr}) != 0) {
        return Outcome::NotVorbis;
    }
    ogg.open = true;
    return DecodeOpened(&ogg.file, LastGranule(bytes), rate, out, error);
}

VorbisDecoder::Outcome VorbisDecoder::DecodeFile(const std::string& path, int rate,
                                                 ClipSamples* out, std::string* error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    // A file that cannot be read is not worth loading FFmpeg for.
    if (!file) {
        *error = std::strerror(errno);
        return Outcome::Failed;
    }
    uint8_t magic[4] = {};
    if (std::fread(magic, 1, sizeof magic, file.get()) != sizeof magic || !StartsOgg(magic)) {
        return Outcome::NotVorbis;
    }
    // The declared length, from the last pages.
    std::vector<uint8_t> tail(kTailBytes);
    if (fseeko(file.get(), 0, SEEK_END) != 0) return Outcome::NotVorbis;
    const off_t size = ftello(file.get());
    const off_t tailStart = std::max<off_t>(0, size - static_cast<off_t>(tail.size()));
    if (fseeko(file.get(), tailStart, SEEK_SET) != 0) return Outcome::NotVorbis;
    tail.resize(std::fread(tail.data(), 1, tail.size(), file.get()));
    if (fseeko(file.get(), 0, SEEK_SET) != 0) return Outcome::NotVorbis;

    OggFile ogg;
    if (ov_open_callbacks(file.get(), &ogg.file, nullptr, 0,
                          {ReadFile, nullptr, nullptr, nullptr}) != 0) {
        return Outcome::NotVorbis;
    }
    ogg.open = true;
    return DecodeOpened(&ogg.file, LastGranule(tail), rate, out, error);
}

}  // namespace platform

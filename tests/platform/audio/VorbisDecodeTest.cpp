// Ogg Vorbis sounds decoded without FFmpeg (VorbisDecoder), checked against FFmpeg's own decoder
// and resampler on the same bytes, and the choice AudioClip makes between the two.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/FfmpegClipDecoder.h"
#include "platform/audio/FfmpegLibrary.h"
#include "platform/audio/VorbisDecoder.h"
#include "support/ChildTest.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::LogCapture;
using testsupport::MediaFixtures;
using testsupport::TempFolder;

namespace {

constexpr int kRate = AudioClip::SampleRate;
constexpr const char* kChildVariable = "ADV_TEST_VORBIS_FOLDER";

// Encodes a sound of the given channel expressions (t in seconds, one per channel, '|' between
// them) to Ogg Vorbis as the demo content is made (FFmpeg's libvorbis encoder), in pages of a
// tenth of a second.
std::vector<uint8_t> EncodeVorbis(const std::string& path, const std::string& expressions, int rate,
                                  double seconds, const std::string& layout = "") {
    const std::string cmd =
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i 'aevalsrc=" + expressions +
        ":s=" + std::to_string(rate) + ":d=" + std::to_string(seconds) +
        (layout.empty() ? "" : ":c=" + layout) + "' -c:a libvorbis -q:a 4 -page_duration 100000 '" +
        path + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return MediaFixtures::ReadBytes(path);
}

ClipSamples DecodeVorbis(const std::vector<uint8_t>& bytes) {
    ClipSamples out;
    std::string error;
    EXPECT_EQ(VorbisDecoder::DecodeMemory(bytes, kRate, &out, &error),
              VorbisDecoder::Outcome::Decoded)
        << error;
    return out;
}

ClipSamples DecodeFfmpeg(const std::vector<uint8_t>& bytes) {
    ClipSamples out;
    std::string error;
    EXPECT_TRUE(FfmpegClipDecoder::DecodeMemory(std::make_shared<const std::vector<uint8_t>>(bytes),
                                                kRate, &out, &error))
        << error;
    return out;
}

int64_t Frames(const ClipSamples& s) {
    return static_cast<int64_t>(s.data.size()) / s.channels;
}

// The largest difference between two decodes over the frames both have, in full scale (1.0).
double MaxDifference(const ClipSamples& a, const ClipSamples& b, int64_t from = 0,
                     int64_t to = -1) {
    const int64_t n = std::min(Frames(a), Frames(b));
    if (to < 0 || to > n) to = n;
    double worst = 0;
    for (int64_t i = from * a.channels; i < to * a.channels; ++i)
        worst = std::max(worst, std::abs(a.data[i] - b.data[i]) / 32767.0);
    return worst;
}

TEST(VorbisDecode, MatchesFfmpegsDecoderAndResamplerOnTheSameBytes) {
    const TempFolder dir;
    struct Case {
        const char* name;
        const char* expressions;
        int rate;
        const char* layout;
        int channels;
    } cases[] = {
        // The demo's sounds: each side its own tone, so a swap shows.
        {"stereo 44.1 kHz", "0.5*sin(2*PI*440*t)|0.3*sin(2*PI*1000*t)", 44100, "", 2},
        {"mono 22.05 kHz", "0.6*sin(2*PI*300*t)", 22050, "", 1},
        // Down to the mixer's rate (a longer filter); a rate of no simple ratio to it (its
        // filter phases the nearest of a fixed number).
        {"stereo 96 kHz", "0.5*sin(2*PI*440*t)|0.3*sin(2*PI*1000*t)", 96000, "", 2},
        {"stereo 44.101 kHz", "0.5*sin(2*PI*440*t)|0.3*sin(2*PI*1000*t)", 44101, "", 2},
        // Nothing to resample: the decoded samples as they are.
        {"stereo 48 kHz", "0.5*sin(2*PI*440*t)|0.3*sin(2*PI*1000*t)", 48000, "", 2},
        // Five channels and an LFE, each a tone of its own, mixed down to two.
        {"5.1 44.1 kHz",
         "0.4*sin(2*PI*200*t)|0.4*sin(2*PI*300*t)|0.4*sin(2*PI*500*t)|0.4*sin(2*PI*60*t)|"
         "0.4*sin(2*PI*700*t)|0.4*sin(2*PI*900*t)",
         44100, "5.1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "clip.ogg";
        const auto bytes = EncodeVorbis(path, c.expressions, c.rate, 0.5, c.layout);
        const ClipSamples ours = DecodeVorbis(bytes);
        const ClipSamples theirs = DecodeFfmpeg(bytes);
        ASSERT_EQ(ours.channels, c.channels);
        ASSERT_EQ(theirs.channels, c.channels);
        // Half a second, as encoded: the file's granule positions say where the sound
        // starts and ends. FFmpeg's own decoder keeps to them less closely (up to a few hundred
        // frames more or fewer at the end), so the two are compared where both have samples.
        EXPECT_NEAR(Frames(ours), kRate / 2, 1);
        EXPECT_LE(std::abs(Frames(ours) - Frames(theirs)), 1024)
            << Frames(ours) << " against " << Frames(theirs);
        // The first and last frames are left out where resampled: there the filter of each
        // reaches past the sound, into silence for this decoder, and for FFmpeg's into a
        // mirror image of the first frames and into the samples it keeps past the end.
        const int64_t edge = c.rate == kRate ? 0 : 64;
        // Elsewhere the two agree to a rounding step or two: the same downmix, and resampling
        // filters alike (a shift by one frame would differ by more than 0.02).
        EXPECT_LE(MaxDifference(ours, theirs, edge, Frames(ours) - edge), 3 / 32767.0);

        ClipSamples fromFile;
        std::string error;
        ASSERT_EQ(VorbisDecoder::DecodeFile(path, kRate, &fromFile, &error),
                  VorbisDecoder::Outcome::Decoded)
            << error;
        EXPECT_EQ(fromFile.channels, ours.channels);
        EXPECT_TRUE(fromFile.data == ours.data) << "a file decodes as its bytes in memory do";
    }
}

TEST(VorbisDecode, ADamagedStreamKeepsWhatDecodesAndOtherDataIsLeftToFfmpeg) {
    const TempFolder dir;
    const auto bytes =
        EncodeVorbis(dir / "tone.ogg", "0.5*sin(2*PI*440*t)|0.5*sin(2*PI*660*t)", 44100, 2.0);
    const ClipSamples whole = DecodeVorbis(bytes);
    ASSERT_NEAR(Frames(whole), 2 * kRate, 64);

    // Pages of a tenth of a second at most after the two of the headers: the damage falls into
    // one at about 60 % of the sound.
    std::vector<size_t> pages;
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
        if (std::equal(bytes.begin() + at, bytes.begin() + at + 4, "OggS")) pages.push_back(at);
    }
    ASSERT_GE(pages.size(), 20u);
    const size_t page = pages.size() * 6 / 10;
    const auto middle = static_cast<ptrdiff_t>(pages[page] + 100);
    // Where a page ends in the sound, at the mixer's rate (its granule position).
    auto endOf = [&](size_t k) {
        int64_t granule = 0;
        for (int i = 7; i >= 0; --i)
            granule = granule << 8 | bytes[pages[k] + 6 + i];
        return granule * kRate / 44100;
    };
    {
        SCOPED_TRACE("cut off in the middle of a page");
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + middle);
        const ClipSamples part = DecodeVorbis(cut);
        EXPECT_NEAR(Frames(part), endOf(page - 1), 64) << "to the end of the last whole page";
        EXPECT_EQ(MaxDifference(part, whole, 0, Frames(part) - 2048), 0.0)
            << "what came before the cut is unchanged";
    }
    {
        SCOPED_TRACE("a run of bytes in the middle overwritten");
        std::vector<uint8_t> damaged = bytes;
        std::fill_n(damaged.begin() + middle, 300, 0x5a);
        const ClipSamples part = DecodeVorbis(damaged);
        // That page is lost, the rest plays.
        EXPECT_NEAR(Frames(part), Frames(whole) - (endOf(page) - endOf(page - 1)), 64);
        EXPECT_EQ(MaxDifference(part, whole, 0, endOf(page - 1) - 2048), 0.0);
    }

    // Not for this decoder: no Ogg, an Ogg page and nothing after it, headers that do not read,
    // another codec in Ogg.
    std::vector<uint8_t> badHeaders = bytes;
    std::fill_n(badHeaders.begin() + 60, 200, 0x5a);
    const std::vector<uint8_t> opus = [&] {
        const std::string path = dir / "tone.opus";
        const std::string cmd =
            "ffmpeg -nostdin -loglevel error -y -f lavfi -i sine=frequency=440:duration=0.3 "
            "-c:a libopus -b:a 64k '" +
            path + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return MediaFixtures::ReadBytes(path);
    }();
    const std::vector<std::vector<uint8_t>> others = {
        std::vector<uint8_t>(500, 0x5a), {'O', 'g', 'g', 'S'}, badHeaders, opus};
    for (const auto& other : others) {
        ClipSamples out;
        std::string error;
        EXPECT_EQ(VorbisDecoder::DecodeMemory(other, kRate, &out, &error),
                  VorbisDecoder::Outcome::NotVorbis);
        EXPECT_TRUE(out.data.empty());
    }
}

// Runs in a child copy of this program, which has not loaded FFmpeg for an earlier test.
TEST(VorbisDecode, VorbisSoundsLeaveFfmpegUnloadedOtherSoundsStillDecodeThroughIt) {
    const char* folder = std::getenv(kChildVariable);
    if (!folder) GTEST_SKIP() << "run in a child by VorbisDecode.FfmpegStaysUnloadedInAChild";
    const std::string ogg = std::string(folder) + "/tone.ogg";
    const std::string wav = std::string(folder) + "/tone.wav";
    ASSERT_FALSE(FfmpegLibrary::Loaded());

    auto fromMemory = AudioClip::Decode(
        "tone", std::make_shared<const std::vector<uint8_t>>(MediaFixtures::ReadBytes(ogg)));
    auto fromFile = AudioClip::Load(ogg);
    auto opened = AudioClip::Open(ogg);
    ASSERT_TRUE(fromMemory);
    ASSERT_TRUE(fromFile);
    EXPECT_GT(opened->Samples(), 0);
    EXPECT_EQ(fromMemory->Channels(), 2);
    EXPECT_NEAR(fromMemory->Length(), 0.5, 0.01);
    EXPECT_FALSE(FfmpegLibrary::Loaded());
    {
        std::ifstream maps("/proc/self/maps");
        const std::string text((std::istreambuf_iterator<char>(maps)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("libavcodec"), std::string::npos);
        EXPECT_EQ(text.find("libavformat"), std::string::npos);
    }

    {
        LogCapture log;
        EXPECT_FALSE(AudioClip::Load(std::string(folder) + "/missing.ogg"));
        EXPECT_TRUE(log.Contains("No such file or directory"));
    }
    EXPECT_FALSE(FfmpegLibrary::Loaded()) << "nor to find that a file is missing";

    auto other = AudioClip::Load(wav);
    ASSERT_TRUE(other);
    EXPECT_NEAR(other->Length(), 0.25, 0.01);
    EXPECT_TRUE(FfmpegLibrary::Loaded());
}

TEST(VorbisDecode, FfmpegStaysUnloadedInAChild) {
    if (std::getenv(kChildVariable)) GTEST_SKIP() << "the child's own copy";
    const TempFolder dir;
    EncodeVorbis(dir / "tone.ogg", "0.5*sin(2*PI*440*t)|0.3*sin(2*PI*1000*t)", 44100, 0.5);
    MediaFixtures::WriteWav(dir / "tone.wav", 0.25, 440);

    testsupport::ChildTest::ExpectPasses(
        std::string(kChildVariable) + "='" + dir.Path() + "'",
        "VorbisDecode.VorbisSoundsLeaveFfmpegUnloadedOtherSoundsStillDecodeThroughIt");
}

}  // namespace

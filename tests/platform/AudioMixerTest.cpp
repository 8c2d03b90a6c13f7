/*
 * Checks audio decoding, mixing, spectrum analysis and the scene component against signals whose
 * right output can be calculated by hand. Most tests open no device: the test thread calls
 * Mixer::Render in place of the audio thread, then Mixer::Update as the main thread, so each block
 * has an exact length and position. Calls on a MixerChannel are queued for the mixer and reach the
 * output at a later Render, while Update takes back what the rendering side has let go of.
 * Synthetic tones, ramps and constant levels serve as clips, and their values are then looked up
 * in the rendered block or in a channel's own tap.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerChannel.h"
#include "platform/audio/SpectrumAnalyzer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Builds interleaved samples with the tone on channel 0 and its negation on the others, so that
// swapped or merged sides show up as a wrong sign. At 1000 Hz and a rate of 48000 one cycle takes
// 48 frames.
std::vector<float> Sine(double hz, int frames, int channels = 1, float amplitude = 0.5f,
                        int rate = Mixer::SampleRate) {
    std::vector<float> s(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float v =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i) * channels + c] = c ? -v : v;
    }
    return s;
}

// A clip whose every sample differs, so that an offset or a dropped block shows.
std::shared_ptr<AudioClip> Ramp(int frames, int channels = 1) {
    // The values climb from -0.5 in steps of 0.0005 and start over after 2000 interleaved values.
    // An offset therefore shows unless it is a multiple of 2000 frames in mono, or of 1000 frames
    // in stereo.
    std::vector<float> s(static_cast<size_t>(frames) * channels);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(i % 2000) / 2000.0f - 0.5f;
    return AudioClip::FromSamples("ramp", channels, s);
}

// Lays out a complete 16-bit PCM WAV file in memory, a 44-byte header followed by the interleaved
// samples, so decoding can be tested without an external encoder.
MediaBytes WavBytes(const std::vector<float>& samples, int channels, int rate) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    // Appends the low n bytes of v, lowest byte first, as WAV requires. put(48000, 4) gives 80 BB
    // 00 00 in hex.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes->push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    for (char c : std::string("RIFF"))
        bytes->push_back(static_cast<uint8_t>(c));
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header, which makes 36, and then the samples.
    put(36 + dataSize, 4);
    for (char c : std::string("WAVEfmt "))
        bytes->push_back(static_cast<uint8_t>(c));
    // The format chunk's body is 16 bytes long, and format 1 is plain PCM. The fields after the
    // rate are bytes per second and bytes per frame: 192000 and 4 for stereo at 48 kHz.
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    for (char c : std::string("data"))
        bytes->push_back(static_cast<uint8_t>(c));
    put(dataSize, 4);
    // Samples must lie within -1 to 1 to fit 16 bits. The cast cuts toward zero, so 0.25 becomes
    // 8191, and passing through int16_t keeps the two's complement bits of negative values.
    for (float f : samples)
        put(static_cast<uint16_t>(static_cast<int16_t>(f * 32767)), 2);
    return bytes;
}

// A file that cannot be opened gives an empty buffer, not an error, so the failure appears only
// when the bytes are decoded.
MediaBytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>());
}

// The bin of the largest value.
int PeakBin(const std::vector<float>& spectrum) {
    // Among equal values the lowest bin wins, and an empty spectrum gives 0.
    return static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
}

// Zero crossings per second of a block: twice the frequency of a clean tone.
double ToneFrequency(const AudioClip& clip, int channel) {
    // A tone changes sign twice a cycle, so the count is halved to give hertz: 440 Hz over 0.5 s
    // makes about 440 changes, and 440 / 2 / 0.5 is 440.
    int crossings = 0;
    for (int64_t i = 1; i < clip.Samples(); ++i) {
        crossings += (clip.Sample(i - 1, channel) < 0) != (clip.Sample(i, channel) < 0);
    }
    return crossings / 2.0 / clip.Length();
}

// Holds a mixer with no device opened, so time advances only by the frames a test asks for.
class AudioMixer : public ::testing::Test {
protected:
    // Plays both threads in turn. The buffer holds two floats a frame because the output is
    // interleaved stereo, and Update has to follow Render so that what the audio side returned is
    // released before the test looks. Tests that need the two steps apart call the mixer directly.
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mixer.Render(out.data(), frames);
        mixer.Update();
        return out;
    }
    // Gives the last n frames the channel itself produced on side 0, oldest first. Output(c, 1)[0]
    // is thus the newest frame rendered, whatever the block size was.
    std::vector<float> Output(const MixerChannel& c, int n = 1024) {
        std::vector<float> s(n);
        c.GetOutputData(s, 0);
        return s;
    }

    // As a fixture member it is built before the test body and destroyed after it, so channels
    // local to a test go away while the mixer still exists.
    Mixer mixer;
};

// ---- clips ----------------------------------------------------------------------------------

TEST(AudioClipDecode, ReadsTheDemoFormatsAtTheMixerRate) {
    const testsupport::TempFolder folder;
    const fs::path dir = folder.Path();
    struct Case {
        const char* file;
        const char* args;
        int channels;
    } cases[] = {
        {"tone.ogg", "-ac 2 -ar 44100 -c:a libvorbis -q:a 4", 2},
        {"tone.opus", "-ac 1 -c:a libopus -b:a 64k", 1},
        {"tone.wav", "-ac 1 -ar 22050 -c:a pcm_s16le", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = dir / c.file;
        // Needs ffmpeg on the path with the Vorbis and Opus encoders. The quotes keep a temporary
        // path with spaces in one piece, and -nostdin stops ffmpeg from reading the test runner's
        // input.
        const std::string cmd = std::string("ffmpeg -nostdin -loglevel error -y -f lavfi -i ") +
                                "sine=frequency=440:sample_rate=44100:duration=0.5 " + c.args +
                                " '" + path.string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        for (bool fromMemory : {false, true}) {
            // Both routes must agree: Load takes the name from the file name without its
            // extension, while Decode is told it.
            auto clip = fromMemory ? AudioClip::Decode("tone", ReadBytes(path))
                                   : AudioClip::Load(path.string());
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->Name(), "tone");
            EXPECT_EQ(clip->Channels(), c.channels);
            EXPECT_EQ(clip->Frequency(), 48000);
            // Lossy codecs work in blocks and may pad the ends, so the length may be off by 0.03
            // s, which is 1440 frames at 48 kHz.
            EXPECT_NEAR(clip->Length(), 0.5, 0.03);
            // Samples at 44.1 kHz merely relabelled as 48 kHz would sound at 440 * 48000 / 44100,
            // about 479 Hz, far outside the 8 Hz allowed.
            EXPECT_NEAR(ToneFrequency(*clip, 0), 440, 8) << "resampled without changing pitch";
        }
    }
}

TEST(AudioClipDecode, WavBytesInMemoryKeepTheirSamples) {
    // 48 kHz needs no resampling, so the samples come back as written (to 16-bit precision).
    const auto samples = Sine(1000, 4800, 2, 0.25f);
    auto clip = AudioClip::Decode("wav", WavBytes(samples, 2, 48000));
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Samples(), 4800);
    // Covers the first and last frames and two between. Frame i of a stereo clip sits at 2 * i and
    // 2 * i + 1 in the interleaved source.
    for (int i : {0, 17, 2400, 4799}) {
        EXPECT_NEAR(clip->Sample(i, 0), samples[2 * i], 1e-4);
        EXPECT_NEAR(clip->Sample(i, 1), samples[2 * i + 1], 1e-4);
    }
    // Reading one frame past the end, or a third channel of a stereo clip, gives silence instead
    // of touching memory outside the clip.
    EXPECT_EQ(clip->Sample(4800, 0), 0.0f);
    EXPECT_EQ(clip->Sample(0, 2), 0.0f);
}

// Sets the granule position (the length in samples) of an Ogg file's last page, with the page's
// checksum made true again. Only the build without sanitizers runs the test that uses it.
[[maybe_unused]] void SetOggLength(std::vector<uint8_t>& ogg, uint64_t samples) {
    const std::string capture = "OggS";
    // Each Ogg page begins with this capture pattern, so its last occurrence starts the last page,
    // whose granule position gives the stream's length.
    const auto last = std::find_end(ogg.begin(), ogg.end(), capture.begin(), capture.end());
    ASSERT_NE(last, ogg.end());
    const size_t page = static_cast<size_t>(last - ogg.begin());
    // The granule position takes bytes 6 to 13 of the page header, lowest byte first.
    for (int i = 0; i < 8; ++i)
        ogg[page + 6 + i] = static_cast<uint8_t>(samples >> (8 * i));
    // Byte 26 holds the number of segments and the table of their sizes starts at byte 27. The
    // page ends after the table plus the sum of its entries: three segments of 255, 255 and 10 end
    // it at 27 + 3 + 520 = 550 bytes from its start.
    const size_t segments = ogg[page + 26];
    size_t end = page + 27 + segments;
    for (size_t k = 0; k < segments; ++k)
        end += ogg[page + 27 + k];
    ASSERT_LE(end, ogg.size());
    // The checksum is defined over the page with its own field set to zero, so the four bytes must
    // be cleared before the loop below runs.
    std::fill_n(ogg.begin() + static_cast<ptrdiff_t>(page + 22), 4, 0);
    uint32_t crc = 0;
    // Ogg's CRC-32 takes the highest bit first, starts from zero and has no final inversion, so
    // the more common reflected CRC-32 routines would give a different value.
    for (size_t k = page; k < end; ++k) {
        crc ^= static_cast<uint32_t>(ogg[k]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        ogg[page + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
}

TEST(AudioClipDecode, ADeclaredLengthFarPastTheDataReservesNoMoreThanAFewMinutes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve address space of their own";
#else
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path dir = fs::temp_directory_path() / ("advclip-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string cmd =
        "ffmpeg -nostdin -loglevel error -y -f lavfi "
        "-i sine=frequency=440:duration=0.1:sample_rate=48000 -c:a libvorbis '" +
        (dir / "a.ogg").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Takes a buffer of its own that can be patched in place. The folder can be removed right
    // after, as the rest works from memory.
    auto bytes = std::make_shared<std::vector<uint8_t>>(*ReadBytes(dir / "a.ogg"));
    fs::remove_all(dir);
    // A few kilobytes that say they last a day.
    SetOggLength(*bytes, 48000ull * 86400);

    // With a gigabyte of address space to spare, a reservation by the declared length fails.
    std::ifstream statm("/proc/self/statm");
    // The first number in statm is the size of the process's whole address space in pages, which
    // is the quantity RLIMIT_AS restricts.
    size_t pages = 0;
    statm >> pages;
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit limited = saved;
    // Leaves 1 GiB above what is mapped now. A day at 48 kHz is 4147200000 samples, about 16.6 GB
    // as mono floats, so trusting the declared length cannot succeed. Only the soft limit changes,
    // which lets the saved value be put back.
    limited.rlim_cur = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + (1ull << 30);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    std::shared_ptr<AudioClip> clip;
    // An exception is recorded and the test goes on, because the old limit must be restored before
    // anything else runs in this process. A fatal check here would return with the limit still in
    // force.
    try {
        clip = AudioClip::Decode("long", bytes);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    setrlimit(RLIMIT_AS, &saved);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.1, 0.02) << "the clip is as long as its samples";
#endif
}

TEST(AudioClipDecode, UnreadableBytesGiveNoClipAndAWarning) {
    testsupport::LogCapture log;
    // Garbage, an empty buffer and a missing file all end the same way: a null clip and one log
    // message each, hence the count of 3.
    EXPECT_FALSE(AudioClip::Decode(
        "junk", std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>(500, 0x5a))));
    EXPECT_FALSE(AudioClip::Decode("empty", std::make_shared<std::vector<uint8_t>>()));
    EXPECT_FALSE(AudioClip::Load("/nonexistent/voice.ogg"));
    EXPECT_EQ(log.Count("could not be decoded"), 3);
}

// ---- mixing ---------------------------------------------------------------------------------

TEST_F(AudioMixer, OutputSamplesOfASourceFollowItsClipAtItsVolume) {
    auto clip = Ramp(3000, 2);
    MixerChannel c;
    c.SetClip(clip);
    c.SetVolume(0.5f);
    c.Play();
    const auto out = Render(1024);
    const auto tap = Output(c);
    // The half volume already holds at frame 0: a volume set before the channel first plays
    // applies without a glide.
    for (int i = 0; i < 1024; ++i) {
        ASSERT_NEAR(tap[i], clip->Sample(i, 0) * 0.5f, 1e-6) << i;
        ASSERT_NEAR(out[2 * i], clip->Sample(i, 0) * 0.5f, 1e-6) << i;
        ASSERT_NEAR(out[2 * i + 1], clip->Sample(i, 1) * 0.5f, 1e-6) << i;
    }
    // The position is now 1024 + 600 = 1624, so the newest 100 frames begin at clip frame 1524.
    Render(600);
    const auto later = Output(c, 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(later[i], clip->Sample(1524 + i, 0) * 0.5f, 1e-6);
    EXPECT_EQ(c.TimeSamples(), 1624);
}

TEST_F(AudioMixer, AnOpenedFileDecodesWhenFirstPlayedAndABadOneLogsThenAndPlaysSilence) {
    const testsupport::TempFolder folder;
    const auto samples = Sine(1000, 4800, 2, 0.25f);
    const MediaBytes wav = WavBytes(samples, 2, 48000);
    const std::string good = folder / "good.wav";
    const std::string bad = folder / "bad.wav";
    // The temporary stream closes at the end of the statement, which puts the bytes on disk before
    // the file is opened below.
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav->data()),
               static_cast<std::streamsize>(wav->size()));
    std::ofstream(bad, std::ios::binary) << std::string(500, 'Z');

    testsupport::LogCapture log;
    auto clip = AudioClip::Open(good);
    auto broken = AudioClip::Open(bad);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(broken);
    EXPECT_EQ(clip->Name(), "good");
    EXPECT_TRUE(clip->IsPending()) << "opening reads nothing";
    EXPECT_TRUE(broken->IsPending());
    EXPECT_EQ(log.Count("could not be decoded"), 0) << "a bad file is found out when it plays";

    // Handing a clip to a channel, through SetClip or PlayOneShot, is what triggers its decoding,
    // even before any Render.
    MixerChannel a;
    a.SetClip(clip);
    EXPECT_FALSE(clip->IsPending()) << "handed to the mixer decoded, on this thread";
    MixerChannel b;
    b.PlayOneShot(broken);
    EXPECT_FALSE(broken->IsPending());
    EXPECT_EQ(log.Count("could not be decoded"), 1);
    // A clip that failed to decode stays a valid object with no samples, so holders of the pointer
    // need no null check.
    EXPECT_EQ(broken->Samples(), 0);

    a.Play();
    const auto out = Render(1024);
    for (int i : {0, 100, 1023}) {
        ASSERT_NEAR(out[2 * i], samples[2 * i], 1e-3) << i;
        ASSERT_NEAR(out[2 * i + 1], samples[2 * i + 1], 1e-3) << i;
    }
    EXPECT_EQ(clip->Samples(), 4800);
    EXPECT_EQ(log.Count("could not be decoded"), 1) << "decoded once";
}

TEST_F(AudioMixer, SourcesAddUpAndMonoClipsReachBothSides) {
    auto a = AudioClip::FromSamples("a", 1, std::vector<float>(2000, 0.25f));
    auto b = AudioClip::FromSamples("b", 1, std::vector<float>(2000, 0.125f));
    MixerChannel ca, cb;
    ca.SetClip(a);
    cb.SetClip(b);
    ca.Play();
    cb.Play();
    const auto out = Render(512);
    // Indices 100 and 101 are the two sides of frame 50. Both carry 0.25 + 0.125 = 0.375, since a
    // mono clip goes to each side at full level.
    EXPECT_NEAR(out[100], 0.375f, 1e-4);
    EXPECT_NEAR(out[101], 0.375f, 1e-4);
    EXPECT_NEAR(Output(ca, 10)[9], 0.25f, 1e-4) << "a source's samples are its own";
}

TEST_F(AudioMixer, PlayingFlagFollowsTheClipToItsEndAndLoopKeepsIt) {
    auto clip = Ramp(1000);
    MixerChannel once, looped;
    once.SetClip(clip);
    looped.SetClip(clip);
    looped.SetLoop(true);
    EXPECT_FALSE(once.IsPlaying());
    once.Play();
    looped.Play();
    EXPECT_TRUE(once.IsPlaying()) << "playing from the call on, before the audio thread runs";
    Render(512);
    EXPECT_TRUE(once.IsPlaying());
    // 1024 frames have now been asked for, past the 1000 the clip has, so the unlooped channel
    // stops and its position returns to 0.
    Render(512);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.TimeSamples(), 0);
    EXPECT_EQ(once.Clip(), clip) << "the clip stays after its end";
    Render(1500);
    EXPECT_TRUE(looped.IsPlaying());
    // The looped channel has run 512 + 512 + 1500 = 2524 frames, which leaves it at 524, and the
    // newest frame heard is 523.
    EXPECT_EQ(looped.TimeSamples(), 2524 % 1000);
    const auto tap = Output(looped, 10);
    EXPECT_NEAR(tap[9], clip->Sample(523, 0), 1e-6);

    once.Play();  // a finished source plays again from the start
    EXPECT_TRUE(once.IsPlaying());
    Render(100);
    EXPECT_EQ(once.TimeSamples(), 100);
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
    Render(100);
    EXPECT_EQ(Output(looped, 1)[0], 0.0f);
}

TEST_F(AudioMixer, PauseHoldsThePositionAndUnPauseGoesOn) {
    auto clip = Ramp(5000);
    MixerChannel c;
    c.SetClip(clip);
    c.Play();
    Render(1000);
    c.Pause();
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_TRUE(c.IsPaused());
    // These 2000 frames pass without moving the paused channel. Ten frames after resuming, the
    // newest one is therefore clip frame 1009.
    Render(2000);
    EXPECT_EQ(c.TimeSamples(), 1000);
    EXPECT_EQ(Output(c, 1)[0], 0.0f) << "a paused source is silent";
    c.UnPause();
    EXPECT_TRUE(c.IsPlaying());
    Render(10);
    EXPECT_NEAR(Output(c, 1)[0], clip->Sample(1009, 0), 1e-6);
    c.Stop();
    c.UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(c.IsPlaying());
}

TEST_F(AudioMixer, OneShotPlaysOnTopAndLeavesTheClipAlone) {
    auto music = AudioClip::FromSamples("music", 1, std::vector<float>(48000, 0.25f));
    auto click = AudioClip::FromSamples("click", 1, std::vector<float>(600, 0.5f));
    MixerChannel c;
    c.SetClip(music);
    c.PlayOneShot(click, 0.5f);
    EXPECT_EQ(c.Clip(), music) << "a one-shot does not change the clip";
    EXPECT_TRUE(c.IsPlaying());
    Render(500);
    // The click contributes 0.5 * 0.5 = 0.25. Had the music started as well, the sum would be 0.5.
    EXPECT_NEAR(Output(c, 1)[0], 0.25f, 1e-4) << "click at half scale, music not started";
    Render(500);
    EXPECT_FALSE(c.IsPlaying()) << "the one-shot has ended and the clip was never played";
    EXPECT_EQ(Output(c, 1)[0], 0.0f);

    c.Play();
    c.PlayOneShot(click);
    Render(100);
    EXPECT_NEAR(Output(c, 1)[0], 0.75f, 1e-4) << "clip and one-shot together";
    // Takes the total to 1100 frames, beyond the click's 600, so only the music's 0.25 is left.
    Render(1000);
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_NEAR(Output(c, 1)[0], 0.25f, 1e-4);
    // Both calls are made before the next Render, so the stop must also end a one-shot that has
    // not sounded yet.
    c.PlayOneShot(click);
    c.Stop();
    Render(10);
    EXPECT_EQ(Output(c, 1)[0], 0.0f) << "stop ends one-shots too";
}

TEST_F(AudioMixer, SettingAClipStopsTheSource) {
    auto a = Ramp(10000), b = Ramp(10000);
    MixerChannel c;
    c.SetClip(a);
    c.Play();
    Render(100);
    c.SetClip(a);
    EXPECT_FALSE(c.IsPlaying()) << "also the same clip";
    // Started and replaced with no Render between, so the new clip must cancel a play request the
    // audio side has not acted on.
    c.Play();
    c.SetClip(b);
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_EQ(c.Clip(), b);
    Render(100);
    EXPECT_EQ(Output(c, 1)[0], 0.0f);
    c.SetClip(nullptr);
    c.Play();  // no clip: nothing to play
    EXPECT_FALSE(c.IsPlaying());
}

TEST_F(AudioMixer, VolumeChangesGlideToTheNewValueAndReadBackAtOnce) {
    auto clip = AudioClip::FromSamples("dc", 1, std::vector<float>(48000, 0.5f));
    MixerChannel c;
    c.SetClip(clip);
    c.Play();
    Render(512);
    c.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(c.Volume(), 0.25f);
    c.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(c.Volume(), 1.0f) << "clamped";
    // Only the last of the three volumes shapes the next block. From a level of 0.5 the tap starts
    // above 0.4, falls, and is exactly 0 by frame 300, so the glide takes at most 300 frames.
    c.SetVolume(0.0f);
    Render(512);
    const auto tap = Output(c, 512);
    EXPECT_GT(tap[0], 0.4f) << "no jump";
    EXPECT_LT(tap[100], tap[0]);
    EXPECT_EQ(tap[300], 0.0f) << "at the target after the glide";
    EXPECT_TRUE(c.IsPlaying()) << "a silent source still plays";
}

TEST_F(AudioMixer, SpectrumOfAToneSitsInItsBin) {
    // 64 bins over 128 samples at 48 kHz: 375 Hz per bin.
    struct Case {
        double hz;
        int bin;
    } cases[] = {{440, 1}, {1500, 4}, {6000, 16}, {11250, 30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hz);
        MixerChannel c;
        c.SetClip(AudioClip::FromSamples("tone", 1, Sine(k.hz, 48000, 1, 0.5f)));
        c.Play();
        // More than the 128 samples that 64 bins need, so the analysis covers the tone alone and
        // no silence from before the start.
        Render(2048);
        std::vector<float> spectrum(64);
        c.GetSpectrumData(spectrum, 0, FftWindow::Hanning);
        // Dividing by 375 Hz gives the expected bins: 1500 is exactly 4, while 440 is 1.17 and
        // falls to bin 1. A tone off its bin's centre reads lower than its amplitude of 0.5, which
        // is why the lower bound is loose.
        EXPECT_EQ(PeakBin(spectrum), k.bin);
        EXPECT_GT(spectrum[k.bin], 0.1f);
        EXPECT_LT(spectrum[k.bin], 0.55f);
        EXPECT_LT(spectrum[(k.bin + 16) % 64], spectrum[k.bin] * 0.01f) << "far bins stay low";
    }
}

TEST_F(AudioMixer, SpectrumReadsSilenceAsZeroAndChecksItsSize) {
    MixerChannel c;
    c.SetClip(AudioClip::FromSamples("tone", 1, Sine(440, 4800)));
    c.Play();
    Render(6000);  // the clip has ended; the tap fills with silence
    // Filled with ones so that the zeros checked below must have been written by the call.
    std::vector<float> spectrum(64, 1.0f);
    c.GetSpectrumData(spectrum, 0, FftWindow::Hanning);
    for (float v : spectrum)
        ASSERT_EQ(v, 0.0f);
    std::vector<float> eight(8);
    c.GetSpectrumData(eight, 0, FftWindow::Hanning);
    // 48 is not a power of two and 4096 is above the accepted size. A wrong size raises
    // out_of_range, while the unsupported channel 1 raises invalid_argument.
    std::vector<float> odd(48), huge(4096);
    EXPECT_THROW(c.GetSpectrumData(odd, 0, FftWindow::Hanning), std::out_of_range);
    EXPECT_THROW(c.GetSpectrumData(huge, 0, FftWindow::Hanning), std::out_of_range);
    EXPECT_THROW(c.GetSpectrumData(spectrum, 1, FftWindow::Hanning), std::invalid_argument);
    std::vector<float> tooMany(4097);
    EXPECT_THROW(c.GetOutputData(tooMany, 0), std::out_of_range);
}

TEST(SpectrumAnalyzer, WindowsTradeLeakageForWidth) {
    // A tone between two bins leaks far less with a Hann window than without one.
    const auto tone = Sine(375 * 10.5, 128, 1, 1.0f);
    std::vector<float> rect(64), hann(64);
    SpectrumAnalyzer::Compute(tone, rect, FftWindow::Rectangular);
    SpectrumAnalyzer::Compute(tone, hann, FftWindow::Hanning);
    EXPECT_GT(rect[30], hann[30] * 10);
    // 3000 Hz makes exactly 8 cycles in 128 samples. Each window lowers the raw sum by a different
    // amount, so reading 1.0 under all of them shows that the result is scaled by the window's
    // gain. The hann buffer is reused for each window.
    const auto centred = Sine(375 * 8, 128, 1, 1.0f);
    for (FftWindow w : {FftWindow::Rectangular, FftWindow::Triangle, FftWindow::Hamming,
                        FftWindow::Hanning, FftWindow::Blackman, FftWindow::BlackmanHarris}) {
        SpectrumAnalyzer::Compute(centred, hann, w);
        EXPECT_NEAR(hann[8], 1.0f, 0.02f) << "amplitude reads back, window " << static_cast<int>(w);
    }
}

TEST_F(AudioMixer, StreamPlaysWhatArrivesAndEndsWhenDrained) {
    auto stream = std::make_shared<AudioStream>(4096);
    MixerChannel c;
    c.SetClip(Ramp(100000));
    std::vector<float> frames(2000 * 2, 0.5f);
    // Write counts in stereo frames, not floats, and returns how many it took.
    ASSERT_EQ(stream->Write(frames.data(), 2000), 2000u);
    c.PlayStream(stream);
    Render(1500);
    EXPECT_NEAR(Output(c, 1)[0], 0.5f, 1e-6);
    Render(1000);  // 500 frames short: silence, still playing
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_EQ(Output(c, 1)[0], 0.0f);
    stream->Write(frames.data(), 100);
    // Before Finish an empty stream means more may come, so the channel keeps playing silence.
    // After it, running dry ends playback: 100 frames remain, the next 50 leave it playing and the
    // 100 after that finish it.
    stream->Finish();
    Render(50);
    EXPECT_TRUE(c.IsPlaying());
    Render(100);
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_NE(c.Clip(), nullptr) << "the clip stays set";
}

TEST_F(AudioMixer, ClipsLiveUntilTheAudioThreadLetsGoOfThem) {
    MixerChannel c;
    std::weak_ptr<const AudioClip> weak;
    {
        // The local pointer dies with the block, leaving the channel and the mixer as the clip's
        // only holders.
        auto clip = Ramp(10000);
        weak = clip;
        c.SetClip(clip);
        c.Play();
        c.PlayOneShot(clip);
    }
    Render(100);
    // Clearing the clip also ends the one-shot, which has thousands of frames left and would
    // otherwise keep the clip alive. The clip goes only after a Render has applied the change and
    // an Update has released the reference.
    c.SetClip(nullptr);
    EXPECT_FALSE(weak.expired()) << "the audio thread has not yet seen the change";
    Render(100);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(mixer.PinnedCount(), 0u);
}

TEST_F(AudioMixer, ChannelsOutliveTheirMixerAndFindTheNextOne) {
    auto clip = Ramp(1000);
    auto c = std::make_unique<MixerChannel>();
    {
        Mixer inner;  // the current mixer while it exists
        c->SetClip(clip);
        c->SetVolume(0.5f);
        c->Play();
        EXPECT_EQ(c->GetMixer(), &inner);
        // The channel joined the newer mixer, so the fixture's own mixer has none.
        EXPECT_EQ(mixer.ChannelCount(), 0u);
    }
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_EQ(c->GetMixer(), nullptr);
    c->Play();  // reattaches to the outer mixer with its settings
    EXPECT_EQ(c->GetMixer(), &mixer);
    Render(10);
    EXPECT_NEAR(Output(*c, 1)[0], clip->Sample(9, 0) * 0.5f, 1e-6);
    // Removal is also carried out through the mixer, so one more Render and Update must run before
    // the count drops.
    c.reset();
    Render(1);
    EXPECT_EQ(mixer.ChannelCount(), 0u);
}

TEST_F(AudioMixer, AFullCommandQueueNeverBlocksAndKeepsTheOrder) {
    auto clip = Ramp(1000);
    MixerChannel c;
    c.SetClip(clip);
    for (int i = 0; i < 10000; ++i)
        c.SetVolume(static_cast<float>(i % 100) / 100.0f);
    c.SetVolume(0.5f);
    c.Play();
    for (int i = 0; i < 4; ++i)
        Render(100);  // each render takes what fits in the queue
    ASSERT_TRUE(c.IsPlaying());
    // How many blocks pass before Play is reached depends on the queue, so the position is read
    // instead of assumed. The newest frame heard is the one just before it.
    const int64_t at = c.TimeSamples();
    EXPECT_GT(at, 0);
    EXPECT_NEAR(Output(c, 1)[0], clip->Sample(at - 1, 0) * 0.5f, 1e-6) << "the last volume won";
}

TEST_F(AudioMixer, ReturnsThatFindTheQueueFullAreCountedAndLoggedOnceASecond) {
    testsupport::LogCapture log;
    auto a = Ramp(100), b = Ramp(100);
    MixerChannel c;
    std::vector<float> out(2);
    // The main thread takes nothing back for a while: every clip change returns the clip it
    // replaces, until the queue and the audio thread's reserve (4096 each) are full.
    const int changes = 8192 + 10;
    // Calls the mixer directly to leave out Update. The loop makes 8203 changes, of which the
    // first replaces nothing, so 8202 clips come back: 8192 find room and 10 do not.
    for (int i = 0; i <= changes; ++i) {
        c.SetClip(i % 2 ? b : a);
        mixer.Render(out.data(), 1);
    }
    EXPECT_TRUE(log.Errors().empty()) << "the audio thread itself never logs";
    mixer.Update();
    EXPECT_EQ(log.Count("Mixer: the return queue was full; 10 objects"), 1)
        << testing::PrintToString(log.Errors());

    // More drops within the second are told together when it has passed.
    for (int i = 0; i < 3 * 8192 + 5; ++i) {
        c.SetClip(i % 2 ? a : b);
        mixer.Render(out.data(), 1);
    }
    mixer.Update();
    // The second is counted in updates, 60 to one. This loop and the call before it make 59 since
    // the first report, so the next update is the one that may log again.
    for (int i = 0; i < 58; ++i)
        mixer.Update();
    EXPECT_EQ(log.Errors().size(), 1u) << "at most one report a second";
    // Each pass of the loop above drained once, so its drops are what the reserve missed.
    mixer.Update();
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].find("Mixer: the return queue was full;"), std::string::npos);
    c.SetClip(nullptr);
    Render(1);
    EXPECT_LE(mixer.PinnedCount(), 2u) << "what was not handed back stays held (a and b at most)";
}

TEST_F(AudioMixer, ChannelsPastTheLimitAreLoggedAndStaySilent) {
    testsupport::LogCapture log;
    auto clip = Ramp(1000);
    std::vector<std::unique_ptr<MixerChannel>> channels;
    // Three more than the limit of 1024. The log must name them in a single message, not one for
    // each channel.
    for (size_t i = 0; i < Mixer::MaxChannels + 3; ++i) {
        channels.push_back(std::make_unique<MixerChannel>());
        channels.back()->SetClip(clip);
        channels.back()->Play();
    }
    // Five commands a channel take more than one queue's worth: the audio thread sees the last
    // channels in the second block.
    Render(10);
    Render(10);
    EXPECT_EQ(log.Count("Mixer: 3 channels past the limit of 1024 are not mixed"), 1)
        << testing::PrintToString(log.Errors());
    EXPECT_EQ(log.Errors().size(), 1u);
    // The first channel started in the first block, so after two blocks of 10 its newest frame is
    // 19.
    EXPECT_NEAR(Output(*channels.front(), 1)[0], clip->Sample(19, 0), 1e-6);
    EXPECT_EQ(Output(*channels.back(), 1)[0], 0.0f) << "a channel past the limit is not mixed";
    channels.clear();
    Render(1);
    EXPECT_EQ(mixer.ChannelCount(), 0u);
}

TEST(AudioMixerClock, FrameClockEndsSoundsInStepWithTheGameFrames) {
    Mixer mixer;
    // With this clock Update renders by itself, 48000 / 60 = 800 frames a call. The 24000-frame
    // clip therefore ends after 30 updates, however fast the loop runs.
    mixer.UseFrameClock();
    EXPECT_EQ(mixer.GetClock(), Mixer::Clock::Frames);
    MixerChannel c;
    c.SetClip(AudioClip::FromSamples("half", 1, std::vector<float>(24000, 0.1f)));  // 0.5 s
    c.Play();
    int frames = 0;
    // The bound of 100 turns a sound that never ends into a failed check instead of a hang.
    while (c.IsPlaying() && frames < 100) {
        mixer.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST(AudioMixerClock, WithoutASoundCardTheDummyDriverKeepsTime) {
    // A driver that does not exist stands for a machine without sound.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once because setenv may invalidate the pointer from getenv. Afterwards the pointer
    // serves only to tell whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer mixer;
    {
        testsupport::LogCapture log;
        EXPECT_TRUE(mixer.OpenDevice());
        EXPECT_EQ(mixer.GetClock(), Mixer::Clock::Device);
        EXPECT_EQ(mixer.DriverName(), "dummy");
    }
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    MixerChannel c;
    auto clip = AudioClip::FromSamples("tone", 1, Sine(440, 4800));  // 0.1 s
    c.SetClip(clip);
    c.Play();
    const auto start = std::chrono::steady_clock::now();
    // Here a real device thread does the rendering, so the test waits in real time. Update still
    // has to be called for the channel to learn of its end, and ten seconds bounds the wait for a
    // 0.1 s clip.
    while (c.IsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        mixer.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(c.IsPlaying()) << "the device thread played the clip to its end";
    // Closing returns the clock to manual, so no rendering runs alongside the last Update and the
    // pinned count can be checked exactly.
    mixer.Close();
    EXPECT_EQ(mixer.GetClock(), Mixer::Clock::Manual);
    mixer.Update();
    EXPECT_EQ(mixer.PinnedCount(), 1u) << "the clip is still set on the channel";
}

// ---- the component --------------------------------------------------------------------------

TEST(AudioSourceComponent, PlaysOnlyWhileSwitchedOnAndStopsWhenSwitchedOff) {
    // Neither the world nor the mixer is passed on below: objects and sources find the current
    // ones, so both must exist first.
    World world;
    Mixer mixer;
    auto clip = Ramp(48000);
    SceneObject* o = SceneObject::Create("Voice");
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetVolume(0.75f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Clip(), clip);
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.75f);

    o->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    {
        testsupport::LogCapture log;
        // While the object is inactive both calls are refused with one message each and are not
        // kept for later.
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(log.Count("switched off"), 2);
    }
    // Set while the object is off, so the switch to active below is what starts the clip, with the
    // volume and loop setting from before.
    source->SetPlayOnAwake(true);
    o->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "play on awake starts it when switched on";
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64);
    std::vector<float> tap(1);
    source->GetOutputData(tap, 0);
    EXPECT_NEAR(tap[0], clip->Sample(63, 0) * 0.75f, 1e-6);
    SceneObject::Destroy(o);
    // Teardown takes several steps: the object is destroyed and the world stepped, then Render
    // lets the audio side drop the channel, and Update releases its hold on the clip.
    world.Step();
    mixer.Render(out.data(), 64);
    mixer.Update();
    EXPECT_EQ(mixer.ChannelCount(), 0u);
    EXPECT_EQ(mixer.PinnedCount(), 0u);
}

}  // namespace

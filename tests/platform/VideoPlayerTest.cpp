/*
 * Plays a generated 30-picture movie through a VideoPlayer and checks pictures, timing, sound and
 * placement against values worked out by hand. The fixture writes the movie once for the suite,
 * then gives each test a fresh world, scene object, player and recording sink. Updates of the
 * world drive the player, which uploads pictures into the sink, where tests read pixels back and
 * compare them with Frame(). Sound goes either to an AudioSource or straight to the mixer, and the
 * tests render the mixer by hand. Lockstep is a static switch, so setup turns it on and teardown
 * turns it off. The last test needs no player and checks the placement arithmetic alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoFit.h"
#include "platform/video/VideoFrameSink.h"
#include "platform/video/VideoPlayer.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"
#include "support/WorldSteps.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// A render target stand-in that keeps the last picture it was given.
class RecordingSink : public VideoFrameSink {
public:
    // The size given here is what the sink reports as its own. The size of an uploaded picture is
    // kept apart in width_ and height_, so a test can compare the two.
    RecordingSink(int w, int h, bool bottomUp = false) : w_(w), h_(h), bottomUp_(bottomUp) {}
    int FrameWidth() const override { return w_; }
    int FrameHeight() const override { return h_; }
    bool RowsBottomUp() const override { return bottomUp_; }
    void Upload(int width, int height, const uint8_t* rgba) override {
        ++uploads;
        width_ = width;
        height_ = height;
        // Copies the picture, four bytes to a pixel, so it can still be read after the call and
        // after the player has stopped.
        pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    }
    // Counts y in the order the rows were uploaded, so in a bottom-up sink row 0 is the lowest
    // one. Nothing is bounds-checked: there must have been an upload, and x and y must lie within
    // it.
    const uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    }
    // First colour byte of the middle pixel, (32, 18) in a 64 × 36 picture. One byte is enough
    // because the counting movie is grey. Needs an upload first, like Pixel.
    int Grey() const { return Pixel(width_ / 2, height_ / 2)[0]; }

    int uploads = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels;

private:
    int w_, h_;
    bool bottomUp_;
};

class VideoPlayerTest : public ::testing::Test {
protected:
    // The counting movie: picture n is grey 8n; the sound is a 1 kHz tone.
    static void SetUpTestSuite() {
        // The folder has to exist before Movie() can name a path in it. Both are static, so the
        // tests of the suite share one file.
        folder_ = std::make_unique<testsupport::TempFolder>();
        dir_ = folder_->Path();
        ASSERT_TRUE(testsupport::MediaFixtures::WriteCountingMovie(Movie()));
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static std::string Movie() { return (dir_ / "count.mp4").string(); }

    void SetUp() override {
        // Every update waits for the picture that is due, so the frame clock alone paces the
        // movie however busy the machine is.
        VideoPlayer::SetLockstep(true);
        object = SceneObject::Create("Movie");
        player = object->AddComponent<VideoPlayer>();
        player->SetTargetTexture(&sink);
        player->SetClip(VideoClip::FromFile(Movie()));
    }

    // The switch is static and outlives the player, so leaving it on would change how later tests
    // in this program run.
    void TearDown() override { VideoPlayer::SetLockstep(false); }

    void Step() { world.Step(); }
    // Callers drop the returned value, so a wait that ends without its condition shows only in the
    // expectations after it. The default of 400 updates is over six seconds of the 60 fps loop,
    // far more than one pass of the movie.
    int StepUntil(const std::function<bool()>& done, int limit = 400) {
        return testsupport::WorldSteps::Until(world, done, limit);
    }

    static inline std::unique_ptr<testsupport::TempFolder> folder_;
    static inline fs::path dir_;
    World world;
    RecordingSink sink{0, 0};
    SceneObject* object = nullptr;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, DecodesIntoTheTargetAndStopsAtTheEndKeepingTheLastPicture) {
    int loopPoints = 0, firstFrames = 0;
    player->AddLoopPointReached([&](VideoPlayer&) { ++loopPoints; });
    // The index must already be 0 when the callback runs, so a listener can rely on Frame() inside
    // it.
    player->AddFirstFrameReady([&](VideoPlayer& p) {
        ++firstFrames;
        EXPECT_EQ(p.Frame(), 0);
    });
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), -1) << "no picture yet";

    StepUntil([&] { return player->Frame() >= 0; });
    ASSERT_EQ(player->Frame(), 0);
    EXPECT_EQ(player->Width(), 64);
    EXPECT_EQ(player->Height(), 36);
    EXPECT_DOUBLE_EQ(player->FrameRate(), 30.0);
    EXPECT_EQ(player->FrameCount(), 30);

    int64_t last = 0;
    // The first picture is already in the sink, so counting goes on from there and the total of 30
    // below includes it.
    int steps = 0, uploads = sink.uploads;
    while (player->IsPlaying() && steps < 200) {
        Step();
        ++steps;
        // Checked again after the step because the update that ends the movie sets Frame() back to
        // -1, which would fail the rising-index check.
        if (!player->IsPlaying()) break;
        ASSERT_GE(player->Frame(), last) << "the index only rises";
        last = player->Frame();
        if (sink.uploads != uploads) {
            uploads = sink.uploads;
            // The tolerance absorbs coding loss yet still tells neighbours apart: frame 10 must be
            // within 74 to 86, while frames 9 and 11 are 72 and 88.
            EXPECT_NEAR(sink.Grey(), 8 * last, 6) << "the picture of frame " << last;
        }
    }
    EXPECT_EQ(last, 29);
    EXPECT_EQ(steps, 60) << "30 pictures at 30 fps take 60 frames of the 60 fps loop";
    EXPECT_EQ(sink.uploads, 30) << "every picture, none dropped";
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), -1);
    EXPECT_NEAR(sink.Grey(), 8 * 29, 6) << "the last picture stays in the target";
    EXPECT_EQ(loopPoints, 1);
    EXPECT_EQ(firstFrames, 1);
}

TEST_F(VideoPlayerTest, LoopingMovieStartsOverAndTellsEveryLoopPoint) {
    int loopPoints = 0, firstFrames = 0;
    player->AddLoopPointReached([&](VideoPlayer&) { ++loopPoints; });
    player->AddFirstFrameReady([&](VideoPlayer&) { ++firstFrames; });
    player->SetLooping(true);
    player->Play();
    StepUntil([&] { return player->Frame() >= 0; });
    int wraps = 0;
    int64_t last = player->Frame();
    for (int i = 0; i < 150; ++i) {
        Step();
        // A wrap shows as a falling index, from 29 to 0. One pass takes 60 updates, so 150 updates
        // from the first picture cross the end at 60 and 120 and stop short of 180.
        if (player->Frame() < last) ++wraps;
        last = player->Frame();
    }
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(wraps, 2) << "2.5 s of a 1 s movie";
    EXPECT_EQ(loopPoints, 2);
    EXPECT_EQ(firstFrames, 1) << "the first picture is announced once, not once per pass";
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), -1);
}

TEST_F(VideoPlayerTest, StoppingAtTheLoopPointLeavesTheLastPictureOfThePass) {
    // How the story's movie display plays a movie once on a looping player.
    player->SetLooping(true);
    // Stops the player from inside its own notification. The stop has to take hold before the next
    // pass uploads its first picture, which would turn the sink from grey 232 to grey 0.
    player->AddLoopPointReached([](VideoPlayer& p) { p.Stop(); });
    player->Play();
    StepUntil([&] { return !player->IsPlaying(); });
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(sink.Grey(), 8 * 29, 6) << "not the first picture of the next pass";
}

TEST_F(VideoPlayerTest, PauseHoldsThePictureAndPlayResumes) {
    player->Play();
    StepUntil([&] { return player->Frame() >= 5; });
    player->Pause();
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());
    // The 20 updates that follow would carry a running movie on by 10 pictures, so an unchanged
    // index shows that the clock is held too.
    const int64_t held = player->Frame();
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(player->Frame(), held);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    // Ten updates are five pictures. Starting near frame 5, that stays well short of the end,
    // where Frame() would be -1 and the comparison would fail.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_GT(player->Frame(), held);
}

TEST_F(VideoPlayerTest, SoundTrackReachesTheAudioSourceWithTheFirstPicture) {
    Mixer mixer;
    auto* source = object->AddComponent<AudioSource>();
    // With an AudioSource as the target the volume belongs to that source, so the player reports
    // that it has no direct volume to set.
    player->SetTargetAudioSource(0, source);
    EXPECT_EQ(player->GetTargetAudioSource(0), source);
    EXPECT_FALSE(player->CanSetDirectAudioVolume());
    player->Play();
    EXPECT_FALSE(source->IsPlaying()) << "sound waits for the picture";
    StepUntil([&] { return player->Frame() >= 0; });
    EXPECT_TRUE(source->IsPlaying());
    // Let the decoder get ahead, however busy the machine: the tenth of a second the mixer takes.
    StepUntil([&] { return source->Stream() && source->Stream()->AvailableFrames() >= 4800; });

    std::vector<float> out(4800 * 2);
    // Rendering by hand takes a tenth of a second of interleaved stereo through the source, which
    // gives the spectrum below something to measure.
    mixer.Render(out.data(), 4800);
    std::vector<float> spectrum(64);
    source->GetSpectrumData(spectrum, 0, FftWindow::Hanning);
    const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
    // 64 bins share the 24000 Hz below half the 48 kHz rate, 375 Hz each. 1000 / 375 is 2.67, so
    // the tone is strongest in bin 3.
    EXPECT_EQ(peak, 3) << "the movie's 1 kHz tone (375 Hz per bin)";
    EXPECT_GT(spectrum[3], 0.05f);

    player->Stop();
    EXPECT_FALSE(source->IsPlaying()) << "stopping the movie stops its sound";
}

TEST_F(VideoPlayerTest, ASourceThatHasMovedOnIsLeftAloneByPauseAndStop) {
    Mixer mixer;
    auto* source = object->AddComponent<AudioSource>();
    player->SetTargetAudioSource(0, source);
    player->Play();
    StepUntil([&] { return player->Frame() >= 0; });
    ASSERT_TRUE(source->IsPlaying());
    const std::vector<float> hum(4800 * 2, 0.25f);
    // The source now plays a clip of its own while still being the player's target, so the player
    // must tell its own stream from a clip set by someone else. Looping keeps the hum from running
    // out by itself.
    source->SetClip(AudioClip::FromSamples("hum", 2, hum));
    source->SetLoop(true);
    source->Play();

    player->Pause();
    EXPECT_TRUE(source->IsPlaying()) << "pausing the movie does not pause the source's own clip";
    // Resumed first, so that Stop acts on a playing movie and not on the paused one.
    player->Play();
    player->Stop();
    EXPECT_TRUE(source->IsPlaying()) << "nor does stopping it";
}

TEST_F(VideoPlayerTest, DirectSoundHasItsOwnVolume) {
    Mixer mixer;
    player->SetAudioOutputMode(VideoPlayer::AudioOutputMode::Direct);
    EXPECT_TRUE(player->CanSetDirectAudioVolume());
    player->SetDirectAudioVolume(0, 0.0f);
    EXPECT_FLOAT_EQ(player->GetDirectAudioVolume(0), 0.0f);
    // Index 1 lies just past the one track used here and -1 just before it. Both are refused with
    // an exception, not ignored.
    EXPECT_THROW(player->SetDirectAudioVolume(1, 0.5f), std::out_of_range);
    EXPECT_THROW(player->EnableAudioTrack(-1, true), std::out_of_range);
    player->Play();
    StepUntil([&] { return player->Frame() >= 0; });
    for (int i = 0; i < 5; ++i)
        Step();
    // Renders the next twentieth of a second and returns its largest absolute sample. Each call
    // moves the sound on, so two calls measure different stretches of the tone.
    auto loudness = [&] {
        std::vector<float> out(2400 * 2);
        mixer.Render(out.data(), 2400);
        float peak = 0;
        for (float v : out)
            peak = std::max(peak, std::abs(v));
        return peak;
    };
    EXPECT_EQ(loudness(), 0.0f);
    // Changed while the movie plays, so the new volume has to reach sound already under way
    // without a restart.
    player->SetDirectAudioVolume(0, 1.0f);
    EXPECT_GT(loudness(), 0.05f) << "the tone is at 1/8 of full scale";
}

TEST_F(VideoPlayerTest, PlaysFromBytesInMemoryFittedIntoItsTarget) {
    std::ifstream in(Movie(), std::ios::binary);
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
    auto clip = VideoClip::FromMemory("count", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "count");
    RecordingSink square(128, 128);
    player->SetTargetTexture(&square);
    player->SetClip(clip);
    player->Play();
    StepUntil([&] { return player->Frame() >= 3; });
    ASSERT_GT(square.uploads, 0);
    EXPECT_EQ(square.width_, 128);
    EXPECT_EQ(square.height_, 128);
    // Fitted to the width: 128 × 72, centred, the bands above and below transparent.
    EXPECT_EQ(square.Pixel(64, 10)[3], 0);
    // The picture covers rows 28 to 99, since (128 - 72) / 2 is 28. Rows 27 and 101 lie outside it
    // and 29 and 98 inside, and the exact edge rows are left unchecked because scaling may blend
    // them.
    EXPECT_EQ(square.Pixel(64, 27)[3], 0);
    EXPECT_EQ(square.Pixel(64, 29)[3], 255);
    EXPECT_EQ(square.Pixel(64, 98)[3], 255);
    EXPECT_EQ(square.Pixel(64, 101)[3], 0);
}

TEST_F(VideoPlayerTest, TargetsThatStoreRowsBottomUpGetThemThatWay) {
    // 36 rows in 39: one transparent row above the picture and two below.
    for (bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp);
        RecordingSink odd(64, 39, bottomUp);
        player->SetTargetTexture(&odd);
        player->Play();
        StepUntil([&] { return player->Frame() >= 0; });
        ASSERT_GT(odd.uploads, 0);
        // The three spare rows split as 3 / 2 = 1 above and 2 below. Counted from the top the
        // picture fills rows 1 to 36, counted from the bottom rows 2 to 37.
        const int firstOpaque = bottomUp ? 2 : 1;
        for (int r = 0; r < 39; ++r) {
            const bool opaque = r >= firstOpaque && r < firstOpaque + 36;
            ASSERT_EQ(odd.Pixel(32, r)[3], opaque ? 255 : 0) << "row " << r;
        }
        // Stopping sets Frame() back to -1, so the next wait is for a new picture in the new
        // target and is not met by the old index.
        player->Stop();

        // 36 rows cut down to 20: the middle of the picture, filling the target.
        RecordingSink cut(64, 20, bottomUp);
        player->SetTargetTexture(&cut);
        player->Play();
        StepUntil([&] { return player->Frame() >= 0; });
        ASSERT_GT(cut.uploads, 0);
        for (int r = 0; r < 20; ++r)
            ASSERT_EQ(cut.Pixel(32, r)[3], 255) << "row " << r;
        player->Stop();
    }
}

TEST_F(VideoPlayerTest, AnUnreadableMovieIsReportedAndStops) {
    testsupport::LogCapture log;
    // Creating the clip does not look into the bytes: 4000 equal ones still give a clip, and the
    // failure comes out only once it is played.
    player->SetClip(VideoClip::FromMemory(
        "junk", std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>(4000, 7))));
    player->Play();
    StepUntil([&] { return !player->IsPlaying(); }, 100);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), -1);
    // Reported once, although the player may be updated several times before it gives up.
    EXPECT_EQ(log.Count("Movie junk could not be played"), 1);
    EXPECT_EQ(sink.uploads, 0);
    // Unlike unreadable bytes, a missing file or null bytes give no clip at all.
    EXPECT_FALSE(VideoClip::FromFile((dir_ / "missing.mp4").string()));
    EXPECT_FALSE(VideoClip::FromMemory("none", nullptr));
}

TEST_F(VideoPlayerTest, LockstepShowsEveryPictureOnTimeHoweverFastTheLoopRuns) {
    VideoPlayer::SetLockstep(true);
    int loopPoints = 0;
    player->AddLoopPointReached([&](VideoPlayer&) { ++loopPoints; });
    player->Play();
    world.Step();  // no pause between frames: the loop outruns any decoder
    EXPECT_EQ(player->Frame(), 0) << "the first picture at the first update";
    std::vector<int64_t> shown;
    int steps = 0;
    while (player->IsPlaying() && steps < 200) {
        world.Step();
        ++steps;
        if (player->IsPlaying()) shown.push_back(player->Frame());
    }
    VideoPlayer::SetLockstep(false);
    EXPECT_EQ(steps, 60) << "the picture of frame 29 is shown for its 1/30 s, then the end";
    // 59 and not 60, because the last step ends the movie and records nothing.
    ASSERT_EQ(shown.size(), 59u);
    // Each picture lasts two updates, and frame 0 had its first before the loop. So shown[0] is 0,
    // shown[1] and shown[2] are 1, and shown[58] is 59 / 2 = 29.
    for (size_t i = 0; i < shown.size(); ++i)
        ASSERT_EQ(shown[i], static_cast<int64_t>(i + 1) / 2);
    EXPECT_EQ(sink.uploads, 30) << "none dropped";
    EXPECT_EQ(loopPoints, 1);
}

TEST(VideoFit, PlacesTheMovieInItsTarget) {
    using A = VideoAspectRatio;
    // Movie size, target size, then the expected scaled width and height and the offset of the
    // picture in the target. A negative offset means that side is cut: 1920 wide in 1280 gives
    // (1280 - 1920) / 2 = -320. FitInside takes the smaller scale, here 1280 / 1920, so 720 rows
    // become 480 with 120 left above. A movie with no width gives an empty fit.
    struct Case {
        A mode;
        int mw, mh, tw, th;
        VideoFit fit;
    } cases[] = {
        {A::FitHorizontally, 64, 36, 128, 128, {128, 72, 0, 28}},
        {A::FitHorizontally, 1280, 1440, 1280, 720, {1280, 1440, 0, -360}},  // tall: cut
        {A::FitVertically, 1920, 720, 1280, 720, {1920, 720, -320, 0}},
        {A::FitInside, 1920, 720, 1280, 720, {1280, 480, 0, 120}},
        {A::FitOutside, 1280, 1440, 1280, 720, {1280, 1440, 0, -360}},
        {A::Stretch, 640, 360, 1000, 100, {1000, 100, 0, 0}},
        {A::NoScaling, 640, 360, 1280, 720, {640, 360, 320, 180}},
        {A::FitInside, 0, 360, 1280, 720, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const VideoFit f = VideoFit::Compute(c.mw, c.mh, c.tw, c.th, c.mode);
        EXPECT_EQ(f, c.fit) << static_cast<int>(c.mode) << " " << c.mw << "x" << c.mh;
    }
    // The first picture ends at row 28 + 72 = 100 of 128, so it lies within. The second starts 360
    // rows above its target.
    EXPECT_TRUE(VideoFit({128, 72, 0, 28}).Inside(128, 128));
    EXPECT_FALSE(VideoFit({1280, 1440, 0, -360}).Inside(1280, 720));
}

}  // namespace

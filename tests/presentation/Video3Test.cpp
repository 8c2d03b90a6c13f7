/*
 * Plays a generated movie through the video player and checks the picture, the sound, the listener
 * calls and the display that shows it. The suite writes the movie once; the fixture then builds a
 * fresh display, player and audio source for each test and wires them together. Stepping the world
 * advances playback, and the tests read the results from the frame index, the render target's
 * pixels, the material's alpha and the mixer's output. Two tests drive the display without a
 * movie, and the last one plays a file that is no movie.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/EnvironmentData.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/IVideo3Listener.h"
#include "presentation/Video3.h"
#include "presentation/VideoRendering.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/TempFolder.h"
#include "support/WorldSteps.h"

using namespace platform;
using MoveAnim = Tellmark::Base::Sk2::MoveAnim;

namespace {

// Records how often the first picture is announced and which frame the player was on at that
// moment. The index has to be read inside the callback, because playback moves on before a test
// can look.
class CountingListener : public IVideo3Listener {
public:
    void OnVideoPrepared(Video3* video) override {
        ++prepared;
        frameWhenTold = video->Player()->Frame();
    }
    int prepared = 0;
    // Starts at a value that cannot be mistaken for the expected frame 0, so a listener that was
    // not called shows up.
    int64_t frameWhenTold = -2;
};

// The story screen's movie objects: the display (depth on its object, the pivot that moves, the
// quad that carries the size), the player with the audio source of its sound. Drawn through an
// offscreen GL context, so that the display's render target can be read back.
class Video3Test : public ::testing::Test {
protected:
    // The counting movie: picture n is grey 8n; the sound is a 1 kHz tone.
    static void SetUpTestSuite() {
        // Runs once before the first test of the suite, so the tests share one file. The folder
        // lives until TearDownTestSuite.
        folder_ = std::make_unique<testsupport::TempFolder>();
        ASSERT_TRUE(testsupport::MediaFixtures::WriteCountingMovie(Movie()));
    }
    static void TearDownTestSuite() { folder_.reset(); }
    // Valid only between the suite's set-up and tear-down, since it dereferences the shared
    // folder.
    static std::string Movie() { return *folder_ / "count.mp4"; }

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without a GL
        // context.
        ASSERT_TRUE(gl.Ok());
        // Each frame shows the picture that is due however busy the machine is.
        VideoPlayer::SetLockstep(true);
        env.Init();
        // Set after Init so that it has the last word. Step 8 of 10 is the 0.8 volume the tests
        // expect on the source.
        env.optionSoundData.movieValue = 8;
        World::ConstructionScope scope(world);
        SceneObject* movie = SceneObject::Create("Movie");
        display = movie->AddComponent<VideoRendering>();
        SceneObject* pivot = SceneObject::Create("Pivot", movie);
        quad = SceneObject::Create("Quad", pivot)->AddComponent<MeshRenderer>();
        display->videoPivot = pivot;
        display->videoRenderer = quad;
        // Three separate instances of the same material: each size keeps its own target, and the
        // tests can tell the sizes apart by pointer.
        display->opaqueMaterialSp = Material::Create("Video/Opaque");
        display->opaqueWideMaterialSp = Material::Create("Video/Opaque");
        display->opaqueTallMaterialSp = Material::Create("Video/Opaque");
        SceneObject* player = SceneObject::Create("Video3");
        source = player->AddComponent<AudioSource>();
        video = player->AddComponent<Video3>();
        video->render = display;
        video->sound = source;
        video->listener = &listener;
    }

    // The lockstep switch is static, so it would otherwise stay on for later tests in the same
    // process.
    void TearDown() override { VideoPlayer::SetLockstep(false); }

    void Step() { world.Step(); }
    // The tests here drop the returned value, so reaching the limit shows only in the expectations
    // that follow.
    int StepUntil(const std::function<bool()>& done, int limit = 400) {
        return testsupport::WorldSteps::Until(world, done, limit);
    }
    // The cast is unchecked: the main texture must be a render target. An empty texture gives an
    // empty pointer, which callers can test.
    std::shared_ptr<RenderTarget> Target(Material* m) const {
        return std::static_pointer_cast<RenderTarget>(m->MainTexture());
    }
    // Reads the single pixel at the centre, four bytes, and returns the first. In a grey picture
    // the colour channels are equal, so one is enough.
    static int CentreGrey(const std::shared_ptr<RenderTarget>& target) {
        std::vector<uint8_t> px(4);
        target->ReadPixels({target->Width() / 2, target->Height() / 2, 1, 1}, px.data());
        return px[0];
    }

    static inline std::unique_ptr<testsupport::TempFolder> folder_;
    // Members are destroyed in reverse order, so the world goes while the mixer and the GL context
    // still exist.
    testsupport::GlContext gl;
    Mixer mixer;
    World world;
    EnvironmentData env;
    CountingListener listener;
    VideoRendering* display = nullptr;
    MeshRenderer* quad = nullptr;
    AudioSource* source = nullptr;
    Video3* video = nullptr;
};

TEST_F(Video3Test, AMovieThatDoesNotLoopPlaysIntoItsTargetOnceAndKeepsItsLastPicture) {
    video->Play(VideoClip::FromFile(Movie()), false, false, false, true, 30);
    EXPECT_EQ(video->currentMovieID, Video3::DirectClipID) << "a clip played without an id";
    EXPECT_TRUE(video->IsPlaying());
    const auto target = Target(display->opaqueMaterialSp.get());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 1280);
    EXPECT_EQ(target->Height(), 720);
    EXPECT_FLOAT_EQ(display->MaterialAlpha(), 0.0f) << "the display fades in from nothing";

    StepUntil([&] { return listener.prepared > 0; });
    ASSERT_EQ(listener.prepared, 1);
    EXPECT_EQ(listener.frameWhenTold, 0) << "told with the first picture on screen";
    EXPECT_TRUE(source->IsPlaying()) << "the movie's sound plays on the audio source";
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);

    int64_t last = 0;
    int steps = 0;
    // The step count bounds the loop, so a movie that fails to end makes the test fail instead of
    // hang.
    while (video->IsPlaying() && steps < 200) {
        Step();
        ++steps;
        const int64_t frame = video->Player()->Frame();
        // Leaves before the comparison on the step that ends the movie, so last keeps the index
        // from the final step of playback. That is 29, the last of pictures 0 to 29.
        if (!video->IsPlaying()) break;
        ASSERT_GE(frame, last) << "the frame index rises";
        last = frame;
    }
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->currentMovieID, 0);
    EXPECT_EQ(last, 29);
    EXPECT_EQ(listener.prepared, 1) << "the first picture is announced exactly once";
    EXPECT_FALSE(source->IsPlaying());
    // Picture 29 has grey 232. The tolerance is one picture's step, so readings from 224 to 240
    // pass, which leaves room for lossy compression.
    EXPECT_NEAR(CentreGrey(target), 8 * 29, 8) << "the last picture stays on the display";
    EXPECT_FLOAT_EQ(display->MaterialAlpha(), 1.0f);
    EXPECT_TRUE(display->RenderingEnabled());
}

TEST_F(Video3Test, ALoopingMovieStartsOverAndIsAnnouncedOnce) {
    video->Play(VideoClip::FromFile(Movie()), false, false, true, true, 0);
    StepUntil([&] { return video->Player()->Frame() >= 0; });
    int wraps = 0;
    int64_t last = video->Player()->Frame();
    for (int i = 0; i < 150; ++i) {
        Step();
        // Only a fall of the index counts as a new round, such as 29 to 0. A step that shows the
        // same picture again adds nothing.
        if (video->Player()->Frame() < last) ++wraps;
        last = video->Player()->Frame();
    }
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_GE(wraps, 2);
    EXPECT_EQ(listener.prepared, 1);

    // Unlike a movie that runs out, which leaves its last picture visible, this stop hides the
    // quad and drops the texture.
    video->Stop(true);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_FALSE(video->Player()->IsPlaying());
    EXPECT_FLOAT_EQ(display->MaterialAlpha(), 0.0f);
    EXPECT_FALSE(display->RenderingEnabled());
    EXPECT_EQ(display->opaqueMaterialSp->MainTexture(), nullptr)
        << "a cleared display lets its render target go";
}

TEST_F(Video3Test, TheSoundTrackReachesTheSourceAsTheMoviesTone) {
    video->Play(VideoClip::FromFile(Movie()), false, false, false, true, 0);
    StepUntil([&] { return video->Player()->Frame() >= 5; });
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f) << "the movie option's step 8 of 10";
    std::vector<float> out(4800 * 2);
    // The mixer has to render before the spectrum is read, since that is what pulls the movie's
    // sound through the source. The buffer holds 4800 frames of two channels.
    mixer.Render(out.data(), 4800);
    std::vector<float> spectrum(64);
    source->GetSpectrumData(spectrum, 0, FftWindow::Hanning);
    // 1000 / 375 is about 2.67, so bin 3 at 1125 Hz lies nearer than bin 2 at 750 Hz. Silence
    // would give 0, because max_element returns the first of equal values.
    const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
    EXPECT_EQ(peak, 3) << "1 kHz at 375 Hz per bin";
}

TEST_F(Video3Test, WideWinsOverTallAndEachSizeHasItsQuadAndTarget) {
    struct Case {
        bool wide;
        bool tall;
        VideoRendering::Mode mode;
        Material* material;
        Vector3 scale;
        int width;
        int height;
    };
    // Wide multiplies the width by 1.5 (960 to 1440, 1280 to 1920) and tall doubles the height
    // (540 to 1080, 720 to 1440). With both flags set, the row expects exactly the wide result.
    for (const Case& k : std::vector<Case>{{false,
                                            false,
                                            VideoRendering::Mode::StandardOpaque,
                                            display->opaqueMaterialSp.get(),
                                            {960, 540, 0.75f},
                                            1280,
                                            720},
                                           {true,
                                            false,
                                            VideoRendering::Mode::WideOpaque,
                                            display->opaqueWideMaterialSp.get(),
                                            {1440, 540, 0.75f},
                                            1920,
                                            720},
                                           {false,
                                            true,
                                            VideoRendering::Mode::TallOpaque,
                                            display->opaqueTallMaterialSp.get(),
                                            {960, 1080, 0.75f},
                                            1280,
                                            1440},
                                           {true,
                                            true,
                                            VideoRendering::Mode::WideOpaque,
                                            display->opaqueWideMaterialSp.get(),
                                            {1440, 540, 0.75f},
                                            1920,
                                            720}}) {
        // Moves the display to depth 40 first, so the 50 checked below must come from SwitchTarget
        // and not from the previous row.
        display->BringToFront();
        const auto target = display->SwitchTarget(k.wide, k.tall);
        EXPECT_EQ(display->mode, k.mode);
        EXPECT_EQ(quad->SharedMaterial().get(), k.material);
        EXPECT_EQ(quad->Owner()->LocalScale(), k.scale);
        ASSERT_TRUE(target);
        EXPECT_EQ(k.material->MainTexture(), target);
        EXPECT_EQ(target->Width(), k.width);
        EXPECT_EQ(target->Height(), k.height);
        EXPECT_FLOAT_EQ(display->Owner()->LocalPosition().z, 50) << "behind the background";
        EXPECT_EQ(display->SwitchTarget(k.wide, k.tall), target) << "made once per size";
    }
    // A value that names no mode: asking for the alpha must throw rather than read some material.
    display->mode = static_cast<VideoRendering::Mode>(7);
    EXPECT_THROW(display->MaterialAlpha(), std::logic_error);
}

TEST_F(Video3Test, TheDisplayMovesFadesAndChangesDepth) {
    display->SwitchTarget(false, false);
    SceneObject* pivot = display->videoPivot.Get();
    display->MoveX(100, 4, MoveAnim::Equal);
    display->MoveY(40, 4, MoveAnim::Equal);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(pivot->LocalPosition().x, 50);
    EXPECT_FLOAT_EQ(pivot->LocalPosition().y, -20) << "script y points down";
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(pivot->LocalPosition().x, 100);
    // The target is absolute, so this goes from 100 back to 0. A linear move would stand at
    // exactly 50 after two of four frames; easing out has covered more by then.
    display->MoveX(0, 4, MoveAnim::Slow);
    world.StepFrames(2);
    EXPECT_LT(pivot->LocalPosition().x, 50) << "slow moves ease out";
    world.StepFrames(2);

    // Besides starting a four-frame fade-in, the reset has to bring back y, which the earlier
    // MoveY left at -40.
    video->ResetRenderer(4);
    EXPECT_EQ(pivot->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(display->MaterialAlpha(), 0.0f);
    EXPECT_TRUE(display->RenderingEnabled());
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(display->MaterialAlpha(), 0.5f);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(display->MaterialAlpha(), 1.0f);
    display->SetAlpha(0, 2);
    world.StepFrames(2);
    EXPECT_FALSE(display->RenderingEnabled()) << "a fade to nothing hides the quad";

    // Smaller z is nearer: 50 is behind the background, 40 in front and 20 foremost.
    display->BringToFront();
    EXPECT_FLOAT_EQ(display->Owner()->LocalPosition().z, 40);
    display->BringToMostFront();
    EXPECT_FLOAT_EQ(display->Owner()->LocalPosition().z, 20);
}

TEST_F(Video3Test, APlayWithoutResetKeepsTheDisplayWhereItIs) {
    video->Play(VideoClip::FromFile(Movie()), false, false, false, true, 0);
    world.StepFrames(2);
    // A length of 0 frames applies the change at once. Alpha is given in thousandths, so 600 reads
    // back as 0.6.
    display->MoveX(100, 0, MoveAnim::Equal);
    display->SetAlpha(600, 0);
    world.Step();
    // The reset flag is false here. A reset would put the pivot back at 0 and start the alpha from
    // 0, as ResetRenderer does; the loop flag is still taken from this call.
    video->Play(VideoClip::FromFile(Movie()), false, false, true, false, 60);
    world.Step();
    EXPECT_FLOAT_EQ(display->videoPivot->LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(display->MaterialAlpha(), 0.6f);
    EXPECT_TRUE(video->originIsLooping);
}

TEST_F(Video3Test, AMovieThatCannotBeReadEndsTheWaitForItsFirstPicture) {
    testsupport::LogCapture log;
    const std::string broken = *folder_ / "broken.mp4";
    // Confirms that the file was written, so the failure under test comes from its contents and
    // not from a missing file.
    ASSERT_EQ(std::system(("echo 'not a movie' > '" + broken + "'").c_str()), 0);
    video->Play(VideoClip::FromFile(broken), false, false, false, true, 0);
    StepUntil([&] { return listener.prepared > 0; }, 100);
    // The listener is told although no picture ever came, so whoever waits for the first picture
    // is released. The three extra frames check that it is not told twice.
    EXPECT_EQ(listener.prepared, 1);
    EXPECT_FALSE(video->IsPlaying());
    world.StepFrames(3);
    EXPECT_EQ(listener.prepared, 1);
}

}  // namespace

/*
 * Runs a short story script against archives packed on the spot and checks that music, effects,
 * voices and movies start, change and stop where the script and the player's key presses say. The
 * fixture writes generated sounds and a movie, packs them, loads them through the asset loader and
 * only then starts the story. The tests move on by pressing OK or stepping frames, and read the
 * result from the sound and video components, the trace and the progress records. Video and worker
 * threads run in lockstep with the frames, so frame counts are repeatable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "platform/assets/ArchivePacker.h"
#include "platform/assets/WorkerQueue.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Key.h"
#include "platform/io/File.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/Mask2.h"
#include "presentation/Sound2.h"
#include "presentation/TextWindow2.h"
#include "presentation/Video3.h"
#include "presentation/VideoRendering.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/StoryWorld.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::MediaFixtures;

namespace {

// Has no behaviour of its own; it is there because a routine needs a component to run on.
class Host : public Component {};

// A story that uses every kind of sound and a movie, over archives that hold them. The
// catalogue names its music as the second music-room track and its movie as the fifth gallery
// movie, so that their progress records open.
constexpr const char* kStory = R"(*scene_00-01
bgm "bgm_a" volume=80 frame=0
se se_01 volume=50
seloop loop_01 volume=30
[Vardek] "Line one." voice=1,1
movie "mv_a"
waitmovie
"After the movie."
bgm "bgm_a" volume=40 frame=0
"Quieter."
sevoice 1 1
[Vardek] "Again." voice=1,1
movie "mv_a"
waitmovie
movie mv_missing
waitmovie
"The end."
jump end
========
*end
)";

class StoryMedia : public ::testing::Test {
protected:
    // The order is fixed: lockstep before anything uses a video or worker, the catalogue and
    // archives before the asset manager starts, and the story last, since its opening lines play
    // sounds at once.
    void SetUp() override {
        VideoPlayer::SetLockstep(true);
        WorkerQueue::SetLockstep(true);
        story = std::make_unique<testsupport::StoryWorld>(kStory);
        ASSERT_TRUE(story->contents.Load(std::string(ADV_SOURCE_DIR) + "/data/contents.json"));
        story->contents.musicDatas[1].fileName = "bgm_a";
        story->contents.movieDatas[4].fileName = "mv_a";
        story->contents.movieLists[4] = "mv_a";
        // The one movie stands in two places of the list, so a single showing must mark entries 4
        // and 21, and the second of them opens music track 19.
        story->contents.movieLists[21] = "mv_a";  // one of the movies that open a track
        const std::string content = story->content.Path();
        // The list names two sets of archives, but only those of the first, ending in _1, are
        // packed below.
        MediaFixtures::WriteText(story->content / AssetBundleManager::ListFileName, R"({
            "chapter": {"android": {"bundles": [
                {"bg": "bg_1", "bgm": "bgm_1", "bgmov": "bgmov_1", "body": "body_1",
                 "emo": "emo_1", "cg": "cg_1", "cut": "cut_1", "movie": "movie_1",
                 "se": "se_1", "voice": "voice_1"},
                {"bg": "bg_2", "bgm": "bgm_2", "bgmov": "bgmov_2", "body": "body_2",
                 "emo": "emo_2", "cg": "cg_2", "cut": "cut_2", "movie": "movie_2",
                 "se": "se_2", "voice": "voice_2"}]}}})");
        Pack("bgm_1", {{"bgm_a.wav", "wav"}});
        Pack("se_1", {{"se_01.wav", "wav"}, {"loop_01.wav", "wav"}});
        Pack("voice_1", {{"01_0001.wav", "wav"}});
        Pack("movie_1", {{"mv_a.mp4", "movie"}});
        // The story takes nothing from these, but the first set lists them, so each gets an
        // archive with a small text file in it.
        for (const char* other : {"bg_1", "bgmov_1", "body_1", "emo_1", "cg_1", "cut_1"})
            Pack(other, {{"none.txt", "text"}});
        std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());

        SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        Host* host = SceneObject::Create("loader")->AddComponent<Host>();
        story->Step();
        ASSERT_TRUE(AssetBundleManager::IsReady());
        bool done = false;
        // The lambda captures nothing; owner and flag are parameters and so are kept in the
        // routine's own frame. The flag refers to a local variable, which is why the loop below
        // waits for it here.
        auto load = [](Component* owner, bool& flag) -> Routine {
            Routine all = AssetLoader::LoadAllAssetBundles(owner);
            co_await std::move(all);
            flag = true;
        };
        host->StartRoutine(load(host, done));
        // The archives open on a worker thread; in lockstep each poll waits for it.
        for (int i = 0; i < 1000 && !done; ++i)
            story->Step();
        ASSERT_TRUE(done);
        story->Start();
        sound = story->adv->sound.Get();
        video = story->adv->video.Get();
        ASSERT_TRUE(sound && video && story->adv->videoRendering);
    }

    // Lockstep and the loader's archives are static and would carry over into the next test. The
    // story goes last, but still before the mixer, which is a member declared ahead of it.
    void TearDown() override {
        VideoPlayer::SetLockstep(false);
        WorkerQueue::SetLockstep(false);
        AssetLoader::Dispose();
        story.reset();
    }

    // Maps each file name to its kind: "wav" is a two-second tone, "movie" a one-second picture of
    // 64 by 36, and any other value is itself written as the text. The source folder is local, so
    // packing has to finish before it goes out of scope.
    void Pack(const std::string& archive, const std::map<std::string, std::string>& files) {
        testsupport::TempFolder src;
        for (const auto& [name, what] : files) {
            if (what == "wav") {
                MediaFixtures::WriteWav(src / name, 2.0, 440);
            } else if (what == "movie") {
                ASSERT_TRUE(MediaFixtures::WriteMovie(src / name, 64, 36, 1.0));
            } else {
                MediaFixtures::WriteText(src / name, what);
            }
        }
        std::string error;
        ASSERT_TRUE(ArchivePacker::PackFolder(src.Path(), story->content / archive, &error))
            << error;
    }

    // Valid only while music is chosen: the index is -1 after a reset, and the cast would turn
    // that into a huge one.
    AudioSource* CurrentMusic() const {
        return sound->musics[static_cast<size_t>(sound->currentMusicIndex)].Get();
    }
    // A missing source or clip gives an empty name, so a failed check reports a mismatch instead
    // of crashing.
    std::string ClipName(const AudioSource* source) const {
        return source && source->Clip() ? source->Clip()->Name() : std::string();
    }
    // Waits for the message to be revealed, then presses OK once: the story goes on.
    void Advance() {
        // Both flags are needed: OK has to find a message that waits and is fully revealed to move
        // the story on. The 600 steps keep a stuck story from looping forever.
        for (int i = 0; i < 600 && !(story->window->textWait && story->window->textEnd); ++i)
            story->Step();
        ASSERT_TRUE(story->window->textWait) << "no message waits";
        story->Tap(Key::Return);
    }
    // Searches the whole trace, so a text that has already appeared returns at once without a
    // step. It suits first occurrences only; a repeated one has to be counted.
    void StepUntil(std::string_view traced, int limit = 600) {
        for (int i = 0; i < limit && !story->Traced(traced); ++i)
            story->Step();
        ASSERT_TRUE(story->Traced(traced)) << traced;
    }

    Mixer mixer;
    std::unique_ptr<testsupport::StoryWorld> story;
    Sound2* sound = nullptr;
    Video3* video = nullptr;
};

TEST_F(StoryMedia, MusicEffectsLoopSoundVoicesAndMoviesFollowTheScript) {
    EXPECT_EQ(ClipName(CurrentMusic()), "bgm_a");
    EXPECT_TRUE(CurrentMusic()->IsPlaying());
    EXPECT_FLOAT_EQ(CurrentMusic()->Volume(), Sound2::GetMusicVolume(80));
    EXPECT_TRUE(GlobalData::Music()[1].isOpen) << "hearing a track opens it in the music room";
    EXPECT_EQ(ClipName(sound->se[static_cast<size_t>(sound->currentSeIndex)].Get()), "se_01");
    EXPECT_EQ(ClipName(sound->loopSound.Get()), "loop_01");
    EXPECT_TRUE(sound->loopSound->IsPlaying());
    AudioSource* voice = sound->voices[1].Get();
    EXPECT_EQ(ClipName(voice), "01_0001");
    EXPECT_TRUE(sound->IsSomeoneTalks());

    // Advancing stops the voice; the movie then holds the script until its first picture.
    Advance();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_TRUE(GlobalData::MovieList()[4]) << "the movie is recorded as seen";
    EXPECT_TRUE(GlobalData::Movie()[4].isOpen);
    EXPECT_TRUE(GlobalData::MovieList()[21]);
    EXPECT_TRUE(GlobalData::Music()[19].isOpen) << "its track opens in the music room";
    EXPECT_FALSE(story->adv->movieSkip) << "seen for the first time";
    StepUntil("movie prepared");
    // The movie's two phases: while preparing it has no picture yet, and from "movie prepared" on
    // the script waits for its end.
    EXPECT_FALSE(story->adv->moviePreparing);
    EXPECT_TRUE(story->adv->movieWait);
    EXPECT_FLOAT_EQ(story->adv->videoRendering->Owner()->LocalPosition().z, 40)
        << "the movie comes in front of the background";

    const int64_t prepared = story->FrameOf("movie prepared");
    StepUntil("After the movie.");
    EXPECT_FALSE(video->IsPlaying());
    // One second is 60 frames; 55 leaves a little room for the start and end of the playback.
    EXPECT_GE(story->FrameOf("After the movie.") - prepared, 55) << "a one-second movie";

    // The same music again: only its volume changes, one frame later.
    const int index = sound->currentMusicIndex;
    Advance();
    // An unchanged index shows that the source playing bgm_a was kept, not that the track was
    // started anew on another one.
    EXPECT_EQ(sound->currentMusicIndex, index);
    story->Step();
    EXPECT_FLOAT_EQ(CurrentMusic()->Volume(), Sound2::GetMusicVolume(40));

    // The same line twice without an advance between is heard the second time too.
    Advance();
    StepUntil("Again.");
    // The script asks for this voice twice in a row, by sevoice and then by the line itself, and
    // the second request must not silence the first.
    EXPECT_TRUE(voice->IsPlaying());

    // A movie seen before may be cut; a missing one is logged and holds nothing.
    testsupport::LogCapture log;
    Advance();
    EXPECT_TRUE(story->adv->movieSkip);
    // The movie runs to its end here, as nothing cuts it, and the missing one after it must not
    // hold the script.
    StepUntil("The end.");
    EXPECT_TRUE(log.Contains("LoadVideo: Not Found; ID: 2; PATH: mv_missing"));
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(StoryMedia, OkOnAMovieSeenBeforeCutsItUnderTheColourMask) {
    // Traced() only tells whether a text occurred, and "movie prepared" is there from the first
    // showing, so the second has to be told by a count.
    auto count = [&](std::string_view text) {
        int n = 0;
        for (const std::string& line : story->trace)
            n += line.find(text) != std::string::npos;
        return n;
    };
    Advance();
    StepUntil("After the movie.");
    Advance();
    StepUntil("Quieter.");
    Advance();
    StepUntil("Again.");
    Advance();
    // The first showing recorded the movie as seen, which is what allows this one to be cut.
    ASSERT_TRUE(story->adv->movieSkip) << "the second showing has been seen";
    for (int i = 0; i < 600 && count("movie prepared") < 2; ++i)
        story->Step();
    ASSERT_TRUE(video->IsPlaying());
    const Image* mask = story->adv->mask->MaskImage();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->Enabled());

    story->Tap(Key::Return);
    EXPECT_TRUE(story->window->movieCutWait);
    EXPECT_FALSE(story->adv->movieSkip) << "the skip is used up";
    EXPECT_TRUE(mask->Enabled()) << "the colour mask fades in";
    // The fade's end clears the pictures, which stops the movie well before its own end (the
    // fade is over in 15 frames, and its end is handled in the frame after).
    story->Step(17);
    // About 17 of the movie's 60 frames have gone by, so only the cut can have stopped it. The
    // mask still covers the screen, so the change is hidden.
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_TRUE(mask->Enabled());
    // It fades out again, and the story goes on once the skip's wait is over.
    story->Step(18);
    EXPECT_FALSE(mask->Enabled());
    // The limit is 60 instead of the usual 600, so a story that stayed held long after the cut
    // would fail.
    StepUntil("The end.", 60);
    EXPECT_FALSE(story->window->movieCutWait);
}

TEST_F(StoryMedia, AMessageDoesNotAdvanceWhileTheColourMaskIsOn) {
    for (int i = 0; i < 600 && !(story->window->textWait && story->window->textEnd); ++i)
        story->Step();
    ASSERT_TRUE(story->window->textWait);
    Mask2* colourMask = story->adv->mask.Get();
    // A fade of ten frames. The presses that follow fall into its three states: fading in, fully
    // on after 12 steps, and fading out 3 steps into Hide.
    colourMask->Show(10, true, nullptr);
    story->Tap(Key::Return);  // while it fades in
    story->Step(12);
    story->Tap(Key::Return);  // while it covers the screen
    EXPECT_TRUE(story->window->textWait);
    // The command after this message is the movie, so any trace of one would mean that a press had
    // got through.
    EXPECT_FALSE(story->Traced("movie"));
    colourMask->Hide(10, nullptr);
    story->Step(3);
    story->Tap(Key::Return);  // while it fades out
    EXPECT_TRUE(story->window->textWait);
    // With the 3 steps before, this is more than the ten frames of the fade, so the mask is off
    // and the same key must now work.
    story->Step(10);
    ASSERT_FALSE(colourMask->MaskImage()->Enabled());
    story->Tap(Key::Return);
    EXPECT_FALSE(story->window->textWait) << "with the mask gone OK advances";
}

TEST_F(StoryMedia, AResetStopsEverySoundAndTheMovie) {
    // Brings the story into the movie, so that the reset meets playback in full swing and not a
    // quiet scene.
    Advance();
    ASSERT_TRUE(video->IsPlaying());
    story->adv->ResetAll(true, false);
    EXPECT_FALSE(video->IsPlaying());
    // Checks the player underneath as well as the component, since the component could call itself
    // stopped while the movie ran on.
    EXPECT_FALSE(video->Player()->IsPlaying());
    // The reset also forgets what was playing: -1 means no music source is chosen and 0 that there
    // is no loop sound.
    EXPECT_EQ(sound->currentMusicIndex, -1);
    EXPECT_EQ(sound->CurrentLoopSoundID(), 0);
    for (const auto& s : sound->se)
        EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(sound->loopSound->IsPlaying());
    EXPECT_FALSE(sound->IsSomeoneTalks());
}

}  // namespace

/*
 * Checks the sound player: music that cross-fades over rotating sources, a looping sound, effects
 * in a ring, and one voice source per speaker. Volumes are a script percentage multiplied by the
 * player's options. The length of a volume fade is read from fields such as currentMusicFrame and
 * currentSoundFrame, which the tests set before the call. Fades advance as the world is stepped,
 * so exact values can be expected for each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/EnvironmentData.h"
#include "content/Util.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "presentation/Sound2.h"

using namespace platform;

namespace {

// A mono sine whose content does not matter here; the tests tell clips apart by pointer.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds = 1.0f) {
    std::vector<float> samples(static_cast<size_t>(seconds * Mixer::SampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::FromSamples(name, 1, samples);
}

// The sound player as the story scene makes it: three music sources, the loop sound, three
// effect sources and a voice source for each speaker number up to 45. The mixer is never
// rendered, so a sound that was started stays playing.
class Sound2Test : public ::testing::Test {
protected:
    static constexpr int kMusics = 3;
    static constexpr int kEffects = 3;
    static constexpr int kVoices = 46;

    void SetUp() override {
        env.Init();
        env.optionSoundData.bgmValue = 10;  // full music volume is then 0.5
        // The scope lasts to the end of the function, so the player and all its sources are
        // created inside it.
        World::ConstructionScope scope(world);
        SceneObject* root = SceneObject::Create("Sound");
        sound = root->AddComponent<Sound2>();
        auto make = [&](const std::string& name, bool loop) {
            auto* source = SceneObject::Create(name, root)->AddComponent<AudioSource>();
            source->SetLoop(loop);
            return source;
        };
        // Music and the loop sound repeat, while effects and voices play once.
        for (int i = 0; i < kMusics; ++i)
            sound->musics.emplace_back(make("Music" + std::to_string(i), true));
        sound->loopSound = make("Loop", true);
        for (int i = 0; i < kEffects; ++i)
            sound->se.emplace_back(make("Se" + std::to_string(i), false));
        for (int i = 0; i < kVoices; ++i)
            sound->voices.emplace_back(make("Voice" + std::to_string(i), false));
        sound->voiceSe = make("VoiceSe", false);
    }

    AudioSource* Music(int i) const { return sound->musics[static_cast<size_t>(i)].Get(); }
    AudioSource* Se(int i) const { return sound->se[static_cast<size_t>(i)].Get(); }
    AudioSource* Voice(int i) const { return sound->voices[static_cast<size_t>(i)].Get(); }
    int PlayingMusics() const {
        int n = 0;
        for (int i = 0; i < kMusics; ++i)
            n += Music(i)->IsPlaying() ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the world goes before the mixer, which was
    // declared first.
    Mixer mixer;
    World world;
    EnvironmentData env;
    Sound2* sound = nullptr;
    std::shared_ptr<AudioClip> a = Tone("a"), b = Tone("b"), c = Tone("c");
};

TEST_F(Sound2Test, VolumesCombineScriptPercentagesWithTheOptions) {
    // In order these are music, movie, sound and voice. Music is divided by 20 and the others by
    // 10, so full music is only half as loud: 50 % at option 4 gives 0.5 * 4 / 20 = 0.1.
    env.optionSoundData = {4, 6, 8, 10};
    EXPECT_FLOAT_EQ(Sound2::GetMusicVolume(50), 0.5f * 4 / 20);
    EXPECT_FLOAT_EQ(Sound2::GetMovieVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Sound2::GetSoundVolume(25), 0.25f * 0.8f);
    EXPECT_FLOAT_EQ(Sound2::GetSoundVolume(), 0.8f);

    struct Case {
        int person;
        int volume;
        bool mute;
        float expected;
    };
    // Entry 12 ("Other") serves every speaker from 12 on; 3 and 7 get two steps more, 0 and 45
    // none, everyone else one.
    for (const Case& k : std::vector<Case>{{0, 10, false, 10 / 12.0f},
                                           {1, 10, false, 11 / 12.0f},
                                           {3, 10, false, 1.0f},
                                           {7, 10, false, 1.0f},
                                           {12, 10, false, 11 / 12.0f},
                                           {43, 10, false, 11 / 12.0f},
                                           {45, 10, false, 10 / 12.0f},
                                           {99, 4, false, 5 / 12.0f},
                                           {5, 0, false, 0.0f},
                                           {5, 7, true, 0.0f},
                                           {-1, 10, false, 0.0f}}) {
        // All entries go back to their defaults and only the one under test is set. Clamping sends
        // speaker 99 to the last entry and -1 to the first.
        env.optionVoiceDatas = {};
        env.optionVoiceDatas[static_cast<size_t>(
            std::clamp(k.person, 0, EnvironmentData::VoiceNum - 1))] = {k.volume, k.mute};
        // The steps are added to the option and the sum is divided by 12: speaker 3 at 10 gives 12
        // / 12, speaker 99 at 4 gives 5 / 12. An option of 0 stays silent, with no step added.
        EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(k.person), k.expected) << "speaker " << k.person;
    }
    env.optionVoiceDatas = {};
    // The general voice option scales the result: speaker 3 with a default entry reaches 12 / 12,
    // and 5 out of 10 halves it.
    env.optionSoundData.voiceValue = 5;
    EXPECT_FLOAT_EQ(Sound2::GetVoiceVolume(3), 0.5f);
}

TEST_F(Sound2Test, CrossFadeMovesBothVolumesFrameByFrameAndStopsTheOldTrackAtTheEnd) {
    ASSERT_TRUE(sound->PlayMusic(0, a));
    EXPECT_EQ(sound->currentMusicIndex, 0);
    EXPECT_FLOAT_EQ(Music(0)->Volume(), 0.5f) << "a fade of 0 frames switches within the call";
    EXPECT_TRUE(Music(0)->IsPlaying());

    ASSERT_TRUE(sound->PlayMusic(4, b));
    EXPECT_EQ(sound->currentMusicIndex, 1);
    EXPECT_EQ(Music(1)->Clip(), b);
    // Full music is 0.5 here, so over 4 frames each track changes by 0.125 per frame, and the two
    // always add up to 0.5.
    const float previous[] = {0.5f, 0.375f, 0.25f, 0.125f};
    const float current[] = {0.0f, 0.125f, 0.25f, 0.375f};
    // The volumes are read before the step, so frame 0 is the state the call itself leaves behind.
    for (int t = 0; t < 4; ++t) {
        EXPECT_FLOAT_EQ(Music(0)->Volume(), previous[t]) << "frame " << t;
        EXPECT_FLOAT_EQ(Music(1)->Volume(), current[t]) << "frame " << t;
        EXPECT_TRUE(Music(0)->IsPlaying());
        EXPECT_TRUE(sound->crossFadeCoroutine.IsRunning());
        world.Step();
    }
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.5f);
    EXPECT_FALSE(Music(0)->IsPlaying());
    EXPECT_EQ(Music(0)->Clip(), nullptr);
    EXPECT_FALSE(sound->crossFadeCoroutine.IsRunning());
    // These are script percentages, not source volumes: the current source holds 100 and the one
    // that faded out 0.
    EXPECT_EQ(sound->musicVolumes, (std::vector<int32_t>{0, 100, 0}));

    // The sources rotate: the third one takes the next track, then the first again.
    sound->PlayMusic(0, c);
    sound->PlayMusic(0, a);
    EXPECT_EQ(sound->currentMusicIndex, 0);
    EXPECT_EQ(PlayingMusics(), 1);
}

TEST_F(Sound2Test, AnInterruptedCrossFadeLeavesOnlyTheNewestTrackSounding) {
    sound->PlayMusic(0, a);
    sound->PlayMusic(4, b);
    world.StepFrames(2);  // a at 0.25 on its way out, b at 0.25 on its way in
    // All three sources are busy now: two have to fade out while the third fades in.
    sound->PlayMusic(4, c);
    EXPECT_EQ(sound->currentMusicIndex, 2);
    world.Step();
    // Each old track fades from the volume it had when the new fade began, not from full. After
    // one of four frames, three quarters of 0.25 are left.
    EXPECT_FLOAT_EQ(Music(0)->Volume(), 0.25f * 0.75f) << "the older track fades on";
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.25f * 0.75f);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(Music(2)->Volume(), 0.5f);
    EXPECT_EQ(PlayingMusics(), 1);
    EXPECT_TRUE(Music(2)->IsPlaying());
    EXPECT_EQ(Music(0)->Clip(), nullptr);
    EXPECT_EQ(Music(1)->Clip(), nullptr);
}

TEST_F(Sound2Test, AVolumeChangeDuringACrossFadeTakesTheOldTrackDownWithIt) {
    sound->PlayMusic(0, a);
    sound->PlayMusic(4, b);
    world.StepFrames(2);
    // MusicVolume takes its fade length from this field, not from the cross-fade it interrupts.
    sound->currentMusicFrame = 2;
    // 50 % of 0.5 is 0.25, just where the new track stands, so it stays put while the old one
    // drops from 0.25 to 0 over the two frames.
    sound->MusicVolume(50);
    EXPECT_FALSE(sound->crossFadeCoroutine.IsRunning());
    EXPECT_EQ(sound->musicVolumes[1], 50);
    world.Step();  // a volume fade starts from where the source is one frame later
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(Music(0)->Volume(), 0.25f);
    world.Step();
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(Music(0)->Volume(), 0.125f);
    world.Step();
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.25f);
    EXPECT_FALSE(Music(0)->IsPlaying());
    EXPECT_EQ(PlayingMusics(), 1);

    // A fade of 0 frames lands one frame later.
    sound->currentMusicFrame = 0;
    sound->MusicVolume(100);
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.25f);
    world.Step();
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.5f);

    // The immediate form needs no frame: 20 % of 0.5 is 0.1 as soon as the call returns.
    sound->MusicVolumeImmediately(20);
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.1f);
    env.optionSoundData.bgmValue = 5;
    // With true the stored percentage is kept, and 20 % at option 5 gives 0.2 * 0.25 = 0.05. With
    // false the source goes to 100 %, which is 0.25.
    sound->MusicVolumeImmediately(true);
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.05f);
    sound->MusicVolumeImmediately(false);
    EXPECT_FLOAT_EQ(Music(1)->Volume(), 0.25f);
}

TEST_F(Sound2Test, StopMusicSilencesEveryMusicSourceEvenMidFade) {
    sound->PlayMusic(0, a);
    // After one of the ten frames both tracks are sounding, so stopping the current one alone
    // would not be enough.
    sound->PlayMusic(10, b);
    world.Step();
    sound->StopMusic();
    EXPECT_EQ(PlayingMusics(), 0);
    // An index of -1 means that no source is current. The volume calls below have to check for it
    // before they use it to pick a source.
    EXPECT_EQ(sound->currentMusicIndex, -1);
    EXPECT_EQ(sound->currentMusicID, 0);
    EXPECT_FALSE(sound->crossFadeCoroutine.IsRunning());
    // Nothing current: the volume operations have nothing to act on.
    sound->MusicVolume(50);
    sound->MusicVolumeImmediately(50);
    EXPECT_FALSE(sound->volMusicCoroutine.IsRunning());
}

TEST_F(Sound2Test, AMissingTrackSilencesTheNextSourceAndIsReportedAsNotPlayed) {
    sound->PlayMusic(0, a);
    // The null clip still takes its turn in the rotation, so the old track fades out over 2 frames
    // and silence follows.
    EXPECT_FALSE(sound->PlayMusic(2, nullptr));
    EXPECT_EQ(sound->currentMusicID, 0);
    EXPECT_EQ(Music(1)->Clip(), nullptr);
    world.StepFrames(2);
    EXPECT_EQ(PlayingMusics(), 0) << "the track before fades out as for any change";
}

TEST_F(Sound2Test, EffectsRotateOverTheRingStartAtFullVolumeAndFadeToTheirPercentage) {
    // The fade length has to be set before PlaySound, which starts the fade.
    sound->currentSoundFrame = 2;
    ASSERT_TRUE(sound->PlaySound(a, 50, false));
    // The index moves on before the sound is placed, so the first effect goes to source 1 and
    // source 0 comes last.
    EXPECT_EQ(sound->currentSeIndex, 1);
    EXPECT_EQ(Se(1)->Clip(), a);
    EXPECT_FLOAT_EQ(Se(1)->Volume(), 1.0f);
    // The fade starts one frame late, so the volume is still full here. The two frames after that
    // take it to 0.75 and 0.5.
    world.Step();
    EXPECT_FLOAT_EQ(Se(1)->Volume(), 1.0f);
    world.Step();
    EXPECT_FLOAT_EQ(Se(1)->Volume(), 0.75f);
    world.Step();
    EXPECT_FLOAT_EQ(Se(1)->Volume(), 0.5f);

    // noClear keeps the others sounding, and the clip of the current source is not replayed.
    ASSERT_TRUE(sound->PlaySound(b, 100, true));
    EXPECT_EQ(sound->currentSeIndex, 2);
    EXPECT_TRUE(Se(1)->IsPlaying());
    // The same clip on the current source reports success, but neither takes another source nor
    // starts again.
    EXPECT_TRUE(sound->PlaySound(b, 100, true));
    EXPECT_EQ(sound->currentSeIndex, 2);

    // Without noClear every effect stops first.
    ASSERT_TRUE(sound->PlaySound(c, 100, false));
    EXPECT_EQ(sound->currentSeIndex, 0);
    EXPECT_FALSE(Se(1)->IsPlaying());
    EXPECT_EQ(Se(2)->Clip(), nullptr);
    EXPECT_TRUE(Se(0)->IsPlaying());

    // A missing effect leaves the index alone, unlike a missing music track, which uses up its
    // source.
    EXPECT_FALSE(sound->PlaySound(nullptr, 100, true)) << "a missing effect is not played";
    EXPECT_EQ(sound->currentSeIndex, 0);
    sound->StopSound();
    for (int i = 0; i < kEffects; ++i)
        EXPECT_FALSE(Se(i)->IsPlaying());
}

// The older fade would need 20 frames and gets 3 before the short one replaces it. The 25 frames
// that follow outlast both, so an older fade still running would end at its own target, 0.2 for
// the effect and 0.1 for the loop.
TEST_F(Sound2Test, ANewerFadeOfASourceReplacesTheOlderOne) {
    sound->currentSoundFrame = 20;
    sound->PlaySound(a, 20, false);
    world.StepFrames(3);
    sound->currentSoundFrame = 2;
    sound->SoundVolume(80);
    world.StepFrames(25);
    EXPECT_FLOAT_EQ(Se(1)->Volume(), 0.8f);

    sound->currentLoopSoundFrame = 20;
    ASSERT_TRUE(sound->PlayLoopSound(1, a, 10, false));
    EXPECT_FLOAT_EQ(sound->loopSound->Volume(), 1.0f) << "a loop sound starts at 100 %";
    world.StepFrames(3);
    sound->currentLoopSoundFrame = 1;
    sound->LoopSoundVolume(60);
    world.StepFrames(25);
    EXPECT_FLOAT_EQ(sound->loopSound->Volume(), 0.6f);
    EXPECT_EQ(sound->CurrentLoopSoundVolume(), 60);
}

TEST_F(Sound2Test, LoopSoundKeepsItsIdAndIgnoresTheSameOne) {
    sound->currentLoopSoundFrame = 0;
    ASSERT_TRUE(sound->PlayLoopSound(4, a, 30, false));
    EXPECT_EQ(sound->CurrentLoopSoundID(), 4);
    EXPECT_TRUE(sound->loopSound->IsPlaying());
    // The ID decides, not the clip: ID 4 is already playing, so clip b is refused and a goes on.
    EXPECT_FALSE(sound->PlayLoopSound(4, b, 30, false));
    EXPECT_EQ(sound->loopSound->Clip(), a);
    world.Step();
    EXPECT_FLOAT_EQ(sound->loopSound->Volume(), 0.3f);
    // As with music, true keeps the stored 30 % and false sets 100 %.
    sound->LoopSoundVolumeImmediately(true);
    EXPECT_FLOAT_EQ(sound->loopSound->Volume(), 0.3f);
    sound->LoopSoundVolumeImmediately(false);
    EXPECT_FLOAT_EQ(sound->loopSound->Volume(), 1.0f);

    // A missing loop sound silences it and is not kept.
    EXPECT_FALSE(sound->PlayLoopSound(5, nullptr, 30, false));
    EXPECT_EQ(sound->CurrentLoopSoundID(), 0);
    EXPECT_FALSE(sound->loopSound->IsPlaying());

    // ID 4 is accepted again because the failed call before it set the ID back to 0; otherwise it
    // would count as already playing.
    sound->PlayLoopSound(4, a, 30, false);
    sound->StopLoopSound();
    EXPECT_EQ(sound->CurrentLoopSoundID(), 0);
    EXPECT_EQ(sound->loopSound->Clip(), nullptr);
}

TEST_F(Sound2Test, EachSpeakerHasItsSourceAndPortraitLink) {
    std::vector<std::pair<int, AudioSource*>> links;
    // The handler is shared by the class and holds a reference to the local list, so it is taken
    // off again at the end of the test, before the list goes.
    Sound2::SetVoiceHandler([&](int person, AudioSource* s) { links.emplace_back(person, s); });
    struct Case {
        int person;
        int source;
    };
    // Most speakers use the source of their own number. Numbers 28 to 31 are crossed over, 43
    // shares source 3, and numbers beyond the 46 sources fall back to source 0.
    for (const Case& k : std::vector<Case>{{0, 0},
                                           {3, 3},
                                           {12, 12},
                                           {28, 25},
                                           {29, 28},
                                           {30, 27},
                                           {31, 26},
                                           {43, 3},
                                           {45, 45},
                                           {46, 0},
                                           {99, 0}}) {
        links.clear();
        sound->PlayVoice(k.person, a);
        EXPECT_EQ(Voice(k.source)->Clip(), a) << "speaker " << k.person;
        EXPECT_TRUE(Voice(k.source)->IsPlaying()) << "speaker " << k.person;
        EXPECT_FLOAT_EQ(Voice(k.source)->Volume(), Sound2::GetVoiceVolume(k.person));
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].second, Voice(k.source));
        // The portrait is told the number GetPersonNo returns, which need not be the one passed to
        // PlayVoice.
        EXPECT_EQ(links[0].first, Sound2::GetPersonNo(k.person));
        // Stopping also drops the clips. Without it, speaker 43 would find clip a still on source
        // 3 from an earlier case and the check would prove nothing.
        sound->StopAllVoices();
    }
    Sound2::SetVoiceHandler({});
}

TEST_F(Sound2Test, ANewLineStopsTheOthersAndTheSameLinePlaysAgain) {
    sound->PlayVoice(1, a);
    sound->PlayVoice(2, b);
    EXPECT_FALSE(Voice(1)->IsPlaying());
    EXPECT_EQ(Voice(1)->Clip(), a) << "stopped voices keep their clip";
    EXPECT_TRUE(sound->IsSomeoneTalks());

    // Util::Setup ignores a clip that is already on the source, so a repeated line depends on
    // PlayVoice dealing with that case itself.
    sound->PlayVoice(2, b);
    EXPECT_TRUE(Voice(2)->IsPlaying()) << "the same line twice in a row sounds twice";

    // The call has to return before it stops the other voices, or speaker 2 would fall silent.
    sound->PlayVoice(-1, a);
    EXPECT_TRUE(Voice(2)->IsPlaying()) << "a negative speaker is ignored";

    // This source belongs to no speaker and is started by hand here, to show that StopAllVoices
    // reaches it as well.
    sound->voiceSe->SetClip(c);
    sound->voiceSe->Play();
    sound->StopAllVoices();
    EXPECT_FALSE(sound->IsSomeoneTalks());
    // Stopping all voices drops their clips, whereas a new line merely stops the others and leaves
    // theirs in place.
    EXPECT_EQ(Voice(2)->Clip(), nullptr);
    EXPECT_FALSE(sound->voiceSe->IsPlaying());
}

TEST(UtilSetup, PutsAClipOnASource) {
    Mixer mixer;
    World world;
    auto* source = SceneObject::Create("Source")->AddComponent<AudioSource>();
    auto a = Tone("a"), b = Tone("b");

    Util::Setup(source, a, false);
    EXPECT_EQ(source->Clip(), a);
    EXPECT_TRUE(source->IsPlaying());

    // The source is stopped first, so that an unwanted restart by the same clip would show.
    source->Stop();
    Util::Setup(source, a, false);
    EXPECT_FALSE(source->IsPlaying()) << "the same clip changes nothing";

    // With true the clip plays once on the source without becoming its clip, so a stays there
    // although b is heard.
    Util::Setup(source, b, true);
    EXPECT_EQ(source->Clip(), a) << "a one-shot leaves the source's clip";
    EXPECT_TRUE(source->IsPlaying());

    // The one-shot did not put b on the source, so here it counts as a new clip and is started.
    Util::Setup(source, b, false);
    EXPECT_EQ(source->Clip(), b);
    EXPECT_TRUE(source->IsPlaying());

    // A null clip empties the source and stops it.
    Util::Setup(source, nullptr, false);
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioClip;
class AudioSource;
class Binder;
}  // namespace platform

// All of the story's audio: music cross-faded over a rotating set of sources, one looped
// ambient sound, sound effects on a ring of sources and voice lines on one source per speaker.
// Script percentages are combined with the option volumes; every fade counts frames. One object
// of the story scene, reached as the interpreter's and the message window's `sound`; the static
// volume functions also serve the movie player, the backlog and the menus.
//
// The fade lengths currentMusicFrame, currentSoundFrame and currentLoopSoundFrame are written by
// the command applier right before each play or volume call and keep their last value.
class Sound2 final : public platform::Component {
public:
    using Source = platform::Ref<platform::AudioSource>;
    using Clip = std::shared_ptr<const platform::AudioClip>;
    // Told of every voice source handed to the portraits of its speaker for lip sync (tools and
    // tests listen with it).
    using VoiceHandler = std::function<void(int32_t personNo, platform::AudioSource* source)>;

    // Speaker numbers from this one on share the last voice option entry.
    static constexpr int OtherVoiceEntry = 12;

    Sound2();
    ~Sound2() override;

    void Bind(platform::Binder& b);

    // Volumes 0..1 of a script percentage under the options (steps 0..10). Music is at most half
    // volume.
    static float GetMusicVolume(int32_t value);
    static float GetSoundVolume(int32_t value);
    static float GetSoundVolume() { return GetSoundVolume(100); }
    static float GetMovieVolume(int32_t value);
    static float GetMovieVolume() { return GetMovieVolume(100); }
    // The volume of a speaker: the speaker's option entry (the last one for every later
    // speaker) plus a small lift for most speakers; silent when muted or at 0, and for a
    // negative speaker number.
    static float GetVoiceVolume(int32_t personNo);
    // The voice source of a speaker number.
    static int32_t GetPersonNo(int32_t baseVoiceNo);
    static bool IsValidIndex(int32_t index, int32_t size) { return index >= 0 && index < size; }

    // Music. False, changing nothing, for an id of 0 or less or the music already playing, and
    // false when its clip is missing (the lookup logs it): the music meant to follow is then
    // silent and the id is not kept, so it may be asked for again.
    bool PlayMusic(int32_t musicID, int32_t vol);
    // The same rotation with a clip at 100 %, over `frame` frames, which also become the fade
    // length of later volume changes; the music id is not changed.
    bool PlayMusic(int32_t frame, Clip clip);
    void MusicVolume(int32_t value);
    void MusicVolumeImmediately(int32_t value);
    void MusicVolumeImmediately(bool considerVol);
    void StopMusic();

    // The loop sound starts at 100 % and fades to vol over currentLoopSoundFrame.
    bool PlayLoopSound(int32_t loopSoundID, int32_t vol, bool noClear);
    // The same with the clip of that id at hand.
    bool PlayLoopSound(int32_t loopSoundID, Clip clip, int32_t vol, bool noClear);
    void LoopSoundVolume(int32_t value);
    void LoopSoundVolumeImmediately(int32_t value);
    void LoopSoundVolumeImmediately(bool considerVol);
    void StopLoopSound();

    // An effect starts at 100 % on the next source of the ring and fades to vol over
    // currentSoundFrame. Without noClear every other effect stops first.
    bool PlaySound(int32_t soundID, int32_t vol, bool noClear);
    // The same with the clip at hand.
    bool PlaySound(Clip clip, int32_t vol, bool noClear);
    void StopSound();
    void SoundVolume(int32_t value);
    void SoundVolumeImmediately(int32_t value);
    void SoundVolumeImmediately(bool considerVol);

    // Stops every voice and plays the line on the speaker's source at the speaker's volume.
    void PlayVoice(int32_t personNo, int32_t voiceNo);
    // The same with the line's clip at hand.
    void PlayVoice(int32_t personNo, Clip clip);
    void StopAllVoices();
    // A voice of `voices` is sounding (voiceSe does not count).
    bool IsSomeoneTalks() const;
    void PlayVoiceSe(int32_t personNo, int32_t voiceNo);

    static void SetVoiceHandler(VoiceHandler handler);

    int32_t CurrentMusicID() const { return currentMusicID; }
    int32_t CurrentLoopSoundID() const { return currentLoopSoundID; }
    int32_t CurrentLoopSoundVolume() const { return currentLoopSoundVolume; }
    void MusicFrame(int32_t frame) { currentMusicFrame = frame; }
    void SoundFrame(int32_t frame) { currentSoundFrame = frame; }
    void LoopSoundFrame(int32_t frame) { currentLoopSoundFrame = frame; }

    // Authored sources: at least two music sources, one or more effect and voice sources.
    std::vector<Source> musics;
    Source loopSound;
    std::vector<Source> se;
    std::vector<Source> voices;
    Source voiceSe;

    std::vector<int32_t> musicVolumes;
    int32_t currentMusicID = 0;
    int32_t currentMusicIndex = -1;
    int32_t currentLoopSoundID = 0;
    int32_t loopSoundVolume = 0;
    int32_t currentLoopSoundVolume = 0;
    int32_t seVolume = 0;
    int32_t currentSeIndex = 0;
    int32_t currentMusicFrame = 0;
    int32_t currentSoundFrame = 0;
    int32_t currentLoopSoundFrame = 0;
    platform::RoutineHandle crossFadeCoroutine;
    platform::RoutineHandle volMusicCoroutine;

protected:
    void Awake() override;

private:
    platform::AudioSource* Music(int32_t index) const;
    platform::AudioSource* CurrentSe() const;
    bool StartMusic(Clip clip, int32_t vol, int32_t musicID);
    void StopMusicRoutines();
    // Stops every music source but the current one and clears their clips.
    void StopOutgoingMusic();
    // Music sources other than the current one that still sound: what a fade takes down.
    std::vector<int32_t> OutgoingMusic() const;
    platform::Routine CrossFade(int32_t toVol);
    platform::Routine MusicVolumeFade(int32_t index, float target);
    // Fades one source, replacing a fade that runs on it.
    void FadeSource(platform::AudioSource* source, platform::RoutineHandle& running, float target,
                    int32_t frames);
    static platform::Routine VolumeFade(Source source, float target, int32_t frames);

    // One running fade per effect source and for the loop sound.
    std::vector<platform::RoutineHandle> seFades;
    platform::RoutineHandle loopSoundFade;
};

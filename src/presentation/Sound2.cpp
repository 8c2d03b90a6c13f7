/*
 * Plays music, a loop sound, effects and voices, each on its own audio sources. Music takes the
 * next source in turn and cross-fades from the last, effects also rotate through their sources,
 * and a voice goes to the source of its speaker. Volumes come in as percentages and are scaled by
 * the player's sound options. Fades run as frame-by-frame routines whose handles are kept, so that
 * a newer request can stop an older fade before both write to the same source.
 */
#include "presentation/Sound2.h"

#include <algorithm>
#include <utility>

#include "content/AssetLoader.h"
#include "content/EnvironmentData.h"
#include "content/Util.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "presentation/Person2.h"

namespace {

// One handler shared by all Sound2 objects, created on first use so that it exists however early
// it is set.
Sound2::VoiceHandler& Handler() {
    static Sound2::VoiceHandler handler;
    return handler;
}

// Dropping the clip matters as much as stopping: PlaySound and PlayVoice compare the source's clip
// with the new one, and a cleared source makes the same clip count as new.
void Silence(platform::AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->SetClip(nullptr);
}

}  // namespace

Sound2::Sound2() = default;

Sound2::~Sound2() = default;

void Sound2::Bind(platform::Binder& b) {
    b.Refs("musics", musics);
    b.Ref("loopSound", loopSound);
    b.Refs("se", se);
    b.Refs("voices", voices);
    b.Ref("voiceSe", voiceSe);
}

void Sound2::Awake() {
    // A failed check is only logged. The code goes on, and later methods cope with absent sources
    // themselves.
    if (musics.size() < 2 || se.empty() || voices.empty()) {
        Util::LogErr(
            "アタッチ漏れがあります: Sound2 needs two music sources and one effect and "
            "one voice source at least");
    }
    // These run parallel to the source lists and are indexed with the same numbers, so their sizes
    // must match.
    musicVolumes.assign(musics.size(), 0);
    seFades.assign(se.size(), {});
}

// --- volumes ---

float Sound2::GetMusicVolume(int32_t value) {
    // Music is divided by 20 where the other kinds use 10: a value of 100 with an option of 10
    // gives 0.5 here but 1.0 for an effect.
    return static_cast<float>(value) / 100.0f *
           static_cast<float>(EnvironmentData::OptionSoundData().bgmValue) / 20.0f;
}

float Sound2::GetSoundVolume(int32_t value) {
    return static_cast<float>(value) / 100.0f *
           static_cast<float>(EnvironmentData::OptionSoundData().seValue) / 10.0f;
}

float Sound2::GetMovieVolume(int32_t value) {
    return static_cast<float>(value) / 100.0f *
           static_cast<float>(EnvironmentData::OptionSoundData().movieValue) / 10.0f;
}

// Scales by the speaker's own option entry and then by the overall voice option. With both at 10,
// most speakers get (10 + 1) / 12, about 0.92; speakers 3 and 7 reach 1.0, and 0 and 45 get about
// 0.83. The bonus is added only to an audible entry, so muted stays at 0. Numbers past the list
// share its last entry, so the list must not be empty.
float Sound2::GetVoiceVolume(int32_t personNo) {
    if (personNo < 0) return 0.0f;
    const auto& entries = EnvironmentData::OptionVoiceDatas();
    const OptionVoiceData& entry =
        entries[std::min(static_cast<size_t>(personNo), entries.size() - 1)];
    int32_t v = 0;
    if (!entry.mute && entry.volume >= 1) {
        int32_t bonus = 1;
        if (personNo == 0 || personNo == 45) bonus = 0;
        if (personNo == 3 || personNo == 7) bonus = 2;
        v = entry.volume + bonus;
    }
    return static_cast<float>(v) / 12.0f *
           static_cast<float>(EnvironmentData::OptionSoundData().voiceValue) / 10.0f;
}

// Apply this once, to the original number: 29 becomes 28, and a second pass would turn that into
// 25.
int32_t Sound2::GetPersonNo(int32_t baseVoiceNo) {
    switch (baseVoiceNo) {
        case 28:
            return 25;
        case 29:
            return 28;
        case 30:
            return 27;
        case 31:
            return 26;
        case 43:
            return 3;
        default:
            return baseVoiceNo;
    }
}

// --- music ---

platform::AudioSource* Sound2::Music(int32_t index) const {
    // An index of -1, which StopMusic leaves behind, gives null here, so callers can test the
    // source alone.
    if (!IsValidIndex(index, static_cast<int32_t>(musics.size()))) return nullptr;
    return musics[static_cast<size_t>(index)].Get();
}

bool Sound2::PlayMusic(int32_t musicID, int32_t vol) {
    // Asking for the track that is already current changes nothing, not even its volume.
    if (musicID <= 0 || musicID == currentMusicID) return false;
    return StartMusic(AssetLoader::LoadMusic(musicID), vol, musicID);
}

bool Sound2::PlayMusic(int32_t frame, Clip clip) {
    // The frame count stays in force for later music fades too, and the track number is left as it
    // was.
    currentMusicFrame = frame;
    return StartMusic(std::move(clip), 100, currentMusicID);
}

bool Sound2::StartMusic(Clip clip, int32_t vol, int32_t musicID) {
    const auto count = static_cast<int32_t>(musics.size());
    if (count == 0) return false;
    // From -1 after a stop this gives source 0; with two sources it then alternates between 1 and
    // 0.
    const int32_t next = (currentMusicIndex + 1) % count;
    platform::AudioSource* source = Music(next);
    // The new track must be silent before it is set up, or it would be heard at the source's old
    // volume before the fade begins.
    if (source) source->SetVolume(0.0f);
    const bool found = clip != nullptr;
    Util::Setup(source, std::move(clip), false);
    currentMusicIndex = next;
    // A missing track is not kept: asking for it again tries again.
    currentMusicID = found ? musicID : 0;
    StopMusicRoutines();
    // The index has to be updated and the old routines stopped by now, since CrossFade takes the
    // current source from the index. Even with a missing clip the fade runs and takes the old
    // track out.
    crossFadeCoroutine = StartRoutine(CrossFade(vol));
    return found;
}

void Sound2::StopMusicRoutines() {
    StopRoutine(crossFadeCoroutine);
    StopRoutine(volMusicCoroutine);
    crossFadeCoroutine = {};
    volMusicCoroutine = {};
}

std::vector<int32_t> Sound2::OutgoingMusic() const {
    std::vector<int32_t> out;
    const auto count = static_cast<int32_t>(musics.size());
    for (int32_t i = 0; i < count; ++i) {
        const platform::AudioSource* s = Music(i);
        if (i != currentMusicIndex && s && s->IsPlaying()) out.push_back(i);
    }
    return out;
}

void Sound2::StopOutgoingMusic() {
    for (const int32_t i : OutgoingMusic()) {
        Silence(Music(i));
        musicVolumes[static_cast<size_t>(i)] = 0;
    }
}

platform::Routine Sound2::CrossFade(int32_t toVol) {
    const auto count = static_cast<int32_t>(musics.size());
    const int32_t current = currentMusicIndex;
    // With two sources and current 0 this is 1. With a single source it equals current, and the
    // check below keeps that source from being silenced.
    const int32_t prev = (current + count - 1) % count;
    // The source before this one fades out; so does any track that an interrupted fade left
    // sounding, so that only the current music remains at the end.
    std::vector<int32_t> outgoing = OutgoingMusic();
    if (prev != current && std::find(outgoing.begin(), outgoing.end(), prev) == outgoing.end()) {
        outgoing.push_back(prev);
    }
    std::vector<float> fromOut;
    for (const int32_t i : outgoing) {
        const platform::AudioSource* s = Music(i);
        // Fading from the present volume avoids a jump when an earlier fade was cut short halfway.
        fromOut.push_back(s ? s->Volume() : 0.0f);
        musicVolumes[static_cast<size_t>(i)] = 0;
    }
    const platform::AudioSource* now = Music(current);
    const float fromNow = now ? now->Volume() : 0.0f;
    const float toNow = GetMusicVolume(toVol);
    musicVolumes[static_cast<size_t>(current)] = toVol;

    // With 30 frames, a track that started at 0.4 is at 0.2 when t is 15. The last pass only
    // reaches 29/30, so the exact volume is set after the loop. A length of 0 skips the loop and
    // switches at once.
    for (int32_t t = 0; t < currentMusicFrame; ++t) {
        const float f = static_cast<float>(t) / static_cast<float>(currentMusicFrame);
        for (size_t k = 0; k < outgoing.size(); ++k) {
            if (platform::AudioSource* s = Music(outgoing[k])) s->SetVolume(fromOut[k] * (1 - f));
        }
        if (platform::AudioSource* s = Music(current))
            s->SetVolume(fromNow + f * (toNow - fromNow));
        co_await platform::NextFrame{};
    }
    if (platform::AudioSource* s = Music(current)) s->SetVolume(toNow);
    for (const int32_t i : outgoing)
        Silence(Music(i));
    crossFadeCoroutine = {};
}

void Sound2::MusicVolume(int32_t value) {
    const int32_t index = currentMusicIndex;
    if (!Music(index)) return;
    musicVolumes[static_cast<size_t>(index)] = value;
    // This also ends a running cross-fade, whose outgoing tracks the new fade then takes over.
    StopMusicRoutines();
    volMusicCoroutine = StartRoutine(MusicVolumeFade(index, GetMusicVolume(value)));
}

platform::Routine Sound2::MusicVolumeFade(int32_t index, float target) {
    // The length is copied, so a later change of currentMusicFrame does not bend a fade under way.
    const int32_t frames = currentMusicFrame;
    // A cross-fade cut short by this change would leave its outgoing track where it was; this
    // fade takes it down with it.
    const std::vector<int32_t> outgoing = OutgoingMusic();
    platform::AudioSource* source = Music(index);
    if (!source || (source->Volume() == target && outgoing.empty())) {
        volMusicCoroutine = {};
        co_return;
    }
    co_await platform::NextFrame{};
    // Source and volumes are read after the wait, because the volume may have been set directly in
    // that frame.
    source = Music(index);
    const float from = source ? source->Volume() : 0.0f;
    std::vector<float> fromOut;
    for (const int32_t i : outgoing) {
        const platform::AudioSource* s = Music(i);
        fromOut.push_back(s ? s->Volume() : 0.0f);
        musicVolumes[static_cast<size_t>(i)] = 0;
    }
    for (int32_t t = 0; t < frames; ++t) {
        const float f = static_cast<float>(t) / static_cast<float>(frames);
        if (platform::AudioSource* s = Music(index)) s->SetVolume(from + f * (target - from));
        for (size_t k = 0; k < outgoing.size(); ++k) {
            if (platform::AudioSource* s = Music(outgoing[k])) s->SetVolume(fromOut[k] * (1 - f));
        }
        co_await platform::NextFrame{};
    }
    if (platform::AudioSource* s = Music(index)) s->SetVolume(target);
    for (const int32_t i : outgoing)
        Silence(Music(i));
    volMusicCoroutine = {};
}

void Sound2::MusicVolumeImmediately(int32_t value) {
    platform::AudioSource* source = Music(currentMusicIndex);
    if (!source) return;
    musicVolumes[static_cast<size_t>(currentMusicIndex)] = value;
    StopMusicRoutines();
    // With the fade stopped, nothing would bring the outgoing tracks down any more, so they are
    // cut here.
    StopOutgoingMusic();
    source->SetVolume(GetMusicVolume(value));
}

// Reapplies the option volume to the stored percentage, or to 100, and lets running fades go on.
// The argument's type picks the overload: true means the stored value, whereas 1 would mean one
// percent.
void Sound2::MusicVolumeImmediately(bool considerVol) {
    platform::AudioSource* source = Music(currentMusicIndex);
    if (!source) return;
    source->SetVolume(
        GetMusicVolume(considerVol ? musicVolumes[static_cast<size_t>(currentMusicIndex)] : 100));
}

void Sound2::StopMusic() {
    StopMusicRoutines();
    // Every music source: a track on its way out of a cut-short fade stops as well.
    for (const Source& s : musics)
        Silence(s.Get());
    std::fill(musicVolumes.begin(), musicVolumes.end(), 0);
    // Clearing the number lets the same track be started again, and the index of -1 makes the next
    // one begin at source 0.
    currentMusicID = 0;
    currentMusicIndex = -1;
}

// --- fades of single sources ---

void Sound2::FadeSource(platform::AudioSource* source, platform::RoutineHandle& running,
                        float target, int32_t frames) {
    // The earlier fade of this source goes first, since two at once would keep overwriting each
    // other's volume.
    StopRoutine(running);
    running = {};
    if (!source) return;
    running = StartRoutine(VolumeFade(source, target, frames));
}

platform::Routine Sound2::VolumeFade(Source source, float target, int32_t frames) {
    if (!source || source->Volume() == target) co_return;
    co_await platform::NextFrame{};
    // The reference is tested again after each wait, because the source may have gone in the
    // meantime.
    if (!source) co_return;
    const float from = source->Volume();
    for (int32_t t = 0; t < frames; ++t) {
        if (!source) co_return;
        source->SetVolume(from +
                          static_cast<float>(t) / static_cast<float>(frames) * (target - from));
        co_await platform::NextFrame{};
    }
    if (source) source->SetVolume(target);
}

// --- loop sound ---

bool Sound2::PlayLoopSound(int32_t loopSoundID, int32_t vol, bool noClear) {
    if (loopSoundID <= 0 || loopSoundID == currentLoopSoundID) return false;
    return PlayLoopSound(loopSoundID, AssetLoader::LoadLoopSound(loopSoundID), vol, noClear);
}

bool Sound2::PlayLoopSound(int32_t loopSoundID, Clip clip, int32_t vol, bool noClear) {
    if (loopSoundID <= 0 || loopSoundID == currentLoopSoundID) return false;
    // The loop sound starts at 100 and fades to vol; when vol is 100 the fade finds nothing to do
    // and ends at once.
    LoopSoundVolumeImmediately(100);
    LoopSoundVolume(vol);
    const bool found = clip != nullptr;
    // A missing loop sound is not kept, so that it is tried again when asked for again.
    currentLoopSoundID = found ? loopSoundID : 0;
    currentLoopSoundVolume = vol;
    Util::Setup(loopSound.Get(), std::move(clip), noClear);
    return found;
}

void Sound2::LoopSoundVolume(int32_t value) {
    loopSoundVolume = value;
    currentLoopSoundVolume = value;
    FadeSource(loopSound.Get(), loopSoundFade, GetSoundVolume(value), currentLoopSoundFrame);
}

void Sound2::LoopSoundVolumeImmediately(int32_t value) {
    loopSoundVolume = value;
    currentLoopSoundVolume = value;
    if (loopSound) loopSound->SetVolume(GetSoundVolume(value));
}

void Sound2::LoopSoundVolumeImmediately(bool considerVol) {
    if (loopSound) loopSound->SetVolume(GetSoundVolume(considerVol ? loopSoundVolume : 100));
}

void Sound2::StopLoopSound() {
    Silence(loopSound.Get());
    currentLoopSoundID = 0;
}

// --- sound effects ---

platform::AudioSource* Sound2::CurrentSe() const {
    if (!IsValidIndex(currentSeIndex, static_cast<int32_t>(se.size()))) return nullptr;
    return se[static_cast<size_t>(currentSeIndex)].Get();
}

bool Sound2::PlaySound(int32_t soundID, int32_t vol, bool noClear) {
    if (soundID <= 0) return false;
    // Stopping happens here, before loading, so earlier effects end even if the new one is
    // missing. The clip overload is then told not to stop them again.
    if (!noClear) StopSound();
    return PlaySound(AssetLoader::LoadSound(soundID), vol, true);
}

bool Sound2::PlaySound(Clip clip, int32_t vol, bool noClear) {
    if (!noClear) StopSound();
    if (!clip || se.empty()) return false;
    // With noClear, a clip that already sits on the current source is not restarted and keeps its
    // volume, yet the call reports success. Otherwise StopSound has cleared the clips and this
    // does not match.
    if (const platform::AudioSource* current = CurrentSe(); current && current->Clip() == clip) {
        return true;
    }
    // The index moves first, because the volume calls below act on the current source. Taking the
    // next source lets earlier effects sound on when noClear is set.
    currentSeIndex = (currentSeIndex + 1) % static_cast<int32_t>(se.size());
    SoundVolumeImmediately(100);
    SoundVolume(vol);
    Util::Setup(CurrentSe(), std::move(clip), false);
    return true;
}

void Sound2::StopSound() {
    for (const Source& s : se)
        Silence(s.Get());
}

void Sound2::SoundVolume(int32_t value) {
    seVolume = value;
    // The value is kept even when no effect source is current; only the fade is skipped.
    if (!IsValidIndex(currentSeIndex, static_cast<int32_t>(seFades.size()))) return;
    FadeSource(CurrentSe(), seFades[static_cast<size_t>(currentSeIndex)], GetSoundVolume(value),
               currentSoundFrame);
}

void Sound2::SoundVolumeImmediately(int32_t value) {
    seVolume = value;
    if (platform::AudioSource* s = CurrentSe()) s->SetVolume(GetSoundVolume(value));
}

void Sound2::SoundVolumeImmediately(bool considerVol) {
    if (platform::AudioSource* s = CurrentSe()) {
        s->SetVolume(GetSoundVolume(considerVol ? seVolume : 100));
    }
}

// --- voices ---

void Sound2::SetVoiceHandler(VoiceHandler handler) {
    Handler() = std::move(handler);
}

void Sound2::PlayVoice(int32_t personNo, int32_t voiceNo) {
    if (personNo < 0) return;
    PlayVoice(personNo, AssetLoader::LoadVoice(personNo, voiceNo));
}

void Sound2::PlayVoice(int32_t personNo, Clip clip) {
    // Speaker numbers are indices of the voice sources and option entries.
    if (personNo < 0 || voices.empty()) return;
    // One speaker talks at a time. The sources are only stopped and keep their clips, which the
    // check for a repeated line further down relies on.
    for (const Source& s : voices) {
        if (s) s->Stop();
    }
    const int32_t mapped = GetPersonNo(personNo);
    // The volume goes by the original speaker number, while the source and the listeners get the
    // mapped one.
    const float vol = GetVoiceVolume(personNo);
    const auto count = static_cast<int32_t>(voices.size());
    platform::AudioSource* source =
        voices[static_cast<size_t>(personNo < count ? mapped : 0)].Get();
    // Person2 and the handler are told even when the source is null, before the volume and clip
    // are set.
    Person2::SetVoice(mapped, source);
    if (Handler()) Handler()(mapped, source);
    if (!source) return;
    source->SetVolume(vol);
    if (clip && source->Clip() == clip) {
        // The same line again: the source was just stopped with the clip kept, and putting the
        // same clip on it would leave it silent.
        source->Play();
        return;
    }
    Util::Setup(source, std::move(clip), false);
}

void Sound2::StopAllVoices() {
    for (const Source& s : voices)
        Silence(s.Get());
    Silence(voiceSe.Get());
}

// Plays a voice clip on a source of its own and stops only that speaker's line, so others talk on.
// Unlike PlayVoice it refuses speaker 0 and uses the number unmapped.
void Sound2::PlayVoiceSe(int32_t personNo, int32_t voiceNo) {
    if (personNo <= 0) return;
    if (IsValidIndex(personNo, static_cast<int32_t>(voices.size()))) {
        if (platform::AudioSource* s = voices[static_cast<size_t>(personNo)].Get()) s->Stop();
    }
    Util::Setup(voiceSe.Get(), AssetLoader::LoadVoice(personNo, voiceNo), false);
}

bool Sound2::IsSomeoneTalks() const {
    // Looks at the speakers' sources alone; a clip started by PlayVoiceSe does not count as
    // talking.
    return std::any_of(voices.begin(), voices.end(),
                       [](const Source& s) { return s && s->IsPlaying(); });
}

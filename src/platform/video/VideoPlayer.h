#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/MixerChannel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/video/VideoAspectRatio.h"

namespace platform {

class AudioSource;
class AudioStream;
class VideoClip;
class VideoDecoder;
class VideoFrameSink;

// Plays a movie on a scene object. A worker thread decodes the picture (fitted to the target's
// size) and sound track 0; each frame, the player's update takes the picture that is due at the
// movie's own rate on the 60 fps clock and uploads it to the target, and the sound goes to an
// audio source (or straight to the mixer). Everything the game sees happens on the main thread:
// the frame index, the first-frame and loop-point notifications, the end of the movie.
//
// The frame index is negative until the first picture is shown. With waitForFirstFrame (the
// default) the movie's clock starts only when that picture is ready, so nothing is skipped
// while the decoder warms up; sound starts with the first picture. At the end of a pass the
// loop-point listeners are told (before the next pass's first picture is uploaded, so a
// listener that stops the player leaves the last picture in the target); a looping movie goes
// on, one that does not loop stops, keeping its last picture in the target.
class VideoPlayer : public Component {
public:
    enum class AudioOutputMode { None, AudioSource, Direct };
    using Listener = std::function<void(VideoPlayer&)>;

    VideoPlayer();
    ~VideoPlayer() override;

    // Setting a clip stops the player.
    const std::shared_ptr<const VideoClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const VideoClip> clip);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool WaitForFirstFrame() const { return waitForFirstFrame_; }
    void SetWaitForFirstFrame(bool wait) { waitForFirstFrame_ = wait; }
    bool IsLooping() const { return looping_; }
    void SetLooping(bool loop);
    // Rate of the movie's clock; sound is played only at speed 1.
    double PlaybackSpeed() const { return speed_; }
    void SetPlaybackSpeed(double speed) { speed_ = speed < 0 ? 0 : speed; }
    // Where the pictures go (nullptr: decoded and dropped). Not owned; it must outlive the
    // player's use of it.
    VideoFrameSink* TargetTexture() const { return target_; }
    void SetTargetTexture(VideoFrameSink* target);
    VideoAspectRatio AspectRatio() const { return aspect_; }
    void SetAspectRatio(VideoAspectRatio aspect);

    // Sound. Only track 0 exists; another track number is out of range. Changes take effect at
    // the next Play.
    AudioOutputMode GetAudioOutputMode() const { return audioMode_; }
    void SetAudioOutputMode(AudioOutputMode mode) { audioMode_ = mode; }
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const;
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* GetTargetAudioSource(int track) const;
    // Direct output has its own volume; through an audio source the source's volume applies.
    bool CanSetDirectAudioVolume() const { return audioMode_ == AudioOutputMode::Direct; }
    void SetDirectAudioVolume(int track, float volume);
    float GetDirectAudioVolume(int track) const;

    // Starts from the beginning, or resumes a paused movie; a playing movie goes on. Needs a
    // clip and an active, enabled player.
    void Play();
    void Pause();
    // Stops decoding and sound; the target keeps the picture it shows.
    void Stop();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }

    // Index of the picture shown within the current pass; -1 before the first one.
    int64_t Frame() const { return frame_; }
    // Seconds from the start of the pass to the picture shown.
    double Time() const { return time_; }
    // Properties of the movie, known once the decoder has opened it (0 before).
    int Width() const { return width_; }
    int Height() const { return height_; }
    double FrameRate() const { return frameRate_; }
    double Length() const { return length_; }
    int64_t FrameCount() const { return frameCount_; }

    // In lockstep every player's update waits for the decoder to have the picture that is due,
    // so a run shows the same pictures at the same frames however fast it steps: for headless,
    // deterministic runs (with the mixer's frame clock). Off by default.
    static void SetLockstep(bool lockstep) { lockstep_ = lockstep; }
    static bool Lockstep() { return lockstep_; }

    // Listeners are called on the main thread from the player's update. Returns an id.
    int AddLoopPointReached(Listener listener);
    int AddFirstFrameReady(Listener listener);
    void RemoveListener(int id);

protected:
    int ExecutionOrder() const override { return -50; }  // pictures are fresh for everyone
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Event { LoopPoint, FirstFrame };
    struct Entry {
        int id;
        Event event;
        Listener listener;
    };

    // Lockstep: waits until the decoder holds a picture later than the clock, or has ended.
    void CatchUp();
    void StartAudio();
    void StopAudio();
    void PauseAudio(bool pause);
    // The target audio source while it plays this movie's sound; nullptr when there is none or
    // it has moved on to something else since.
    AudioSource* StreamSource() const;
    // Returns false when a listener stopped or restarted the player.
    bool Fire(Event event);
    void CheckTrack(int track) const;

    std::shared_ptr<const VideoClip> clip_;
    bool playOnAwake_ = false;
    bool waitForFirstFrame_ = true;
    bool looping_ = false;
    double speed_ = 1.0;
    VideoFrameSink* target_ = nullptr;
    VideoAspectRatio aspect_ = VideoAspectRatio::FitHorizontally;
    AudioOutputMode audioMode_ = AudioOutputMode::AudioSource;
    bool trackEnabled_ = true;
    Ref<AudioSource> targetSource_;
    MixerChannel direct_;

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<AudioStream> stream_;
    bool playing_ = false;
    bool paused_ = false;
    bool clockStarted_ = false;
    bool audioStarted_ = false;
    bool openSeen_ = false;
    double clock_ = 0;
    double lastShownTime_ = -1;
    int shownPass_ = 0;
    int64_t frame_ = -1;
    double time_ = 0;
    uint64_t run_ = 0;  // grows with every start and stop

    int width_ = 0;
    int height_ = 0;
    double frameRate_ = 0;
    double length_ = 0;
    int64_t frameCount_ = 0;

    std::vector<Entry> listeners_;
    int nextListener_ = 1;

    static inline bool lockstep_ = false;
};

}  // namespace platform

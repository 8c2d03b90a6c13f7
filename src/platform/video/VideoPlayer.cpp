/*
 * Plays a clip by holding its own clock against the times of the decoded pictures. Play creates
 * the decoder and resets the clock; each Update then shows the newest picture that is due, drops
 * older ones, fires events and moves the clock on. Sound runs beside it through a stream that the
 * decoder fills and direct_ or the target source plays, started with the first picture shown.
 * Starting and stopping change run_, by which Update notices that a listener has ended the
 * playback it was working on.
 */
#include "platform/video/VideoPlayer.h"

#include <stdexcept>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFrameSink.h"

namespace platform {
namespace {

// Frame times are sums of 1/60 steps; allow for their rounding.
constexpr double kEpsilon = 1e-6;
// A decoder that makes no progress for this long is not waited for any further.
constexpr double kLockstepTimeout = 10.0;

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    // Joins the worker first, so nothing writes to the stream any more when the sound is stopped.
    decoder_.reset();
    StopAudio();
}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
    // The running decoder belongs to the old clip. The new one does not start until Play is
    // called.
    if (playing_) Stop();
    clip_ = std::move(clip);
}

void VideoPlayer::SetLooping(bool loop) {
    looping_ = loop;
    if (decoder_) decoder_->SetLoop(loop);
}

void VideoPlayer::SetTargetTexture(VideoFrameSink* target) {
    target_ = target;
    if (decoder_) {
        // Without a target the size is 0 × 0, so pictures come in the movie's own size.
        decoder_->SetTarget(target_ ? target_->FrameWidth() : 0,
                            target_ ? target_->FrameHeight() : 0, aspect_,
                            target_ && target_->RowsBottomUp());
    }
}

void VideoPlayer::SetAspectRatio(VideoAspectRatio aspect) {
    aspect_ = aspect;
    // Passes the new aspect on to a running decoder along with the unchanged target.
    SetTargetTexture(target_);
}

void VideoPlayer::CheckTrack(int track) const {
    if (track != 0) throw std::out_of_range("movie sound: only track 0 is played");
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    CheckTrack(track);
    trackEnabled_ = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(int track) const {
    CheckTrack(track);
    return trackEnabled_;
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    CheckTrack(track);
    targetSource_ = source;
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const {
    CheckTrack(track);
    return targetSource_.Get();
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    CheckTrack(track);
    direct_.SetVolume(volume);
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
    CheckTrack(track);
    return direct_.Volume();
}

void VideoPlayer::Play() {
    if (!clip_) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Play of " + ToString() + ": the movie player is switched off");
        return;
    }
    // Play on a running movie only lifts a pause; it does not start over.
    if (playing_) {
        if (paused_) {
            paused_ = false;
            PauseAudio(false);
        }
        return;
    }
    // Sound is decoded only at normal speed, since nothing here adapts it to another one. If any
    // condition fails the stream stays null and the decoder skips the sound track.
    const bool sound = audioMode_ != AudioOutputMode::None && trackEnabled_ && speed_ == 1.0 &&
                       (audioMode_ == AudioOutputMode::Direct || targetSource_);
    stream_ = sound ? std::make_shared<AudioStream>(VideoDecoder::AudioBufferFrames) : nullptr;
    VideoDecoder::Settings settings;
    settings.targetWidth = target_ ? target_->FrameWidth() : 0;
    settings.targetHeight = target_ ? target_->FrameHeight() : 0;
    settings.aspect = aspect_;
    settings.bottomUp = target_ && target_->RowsBottomUp();
    settings.loop = looping_;
    settings.audio = stream_;
    decoder_ = std::make_unique<VideoDecoder>(clip_, std::move(settings));
    playing_ = true;
    paused_ = false;
    // Without waiting, the clock runs from 0 while the decoder is still opening, so the first
    // pictures may already be late and get dropped.
    clockStarted_ = !waitForFirstFrame_;
    audioStarted_ = false;
    openSeen_ = false;
    clock_ = 0;
    lastShownTime_ = -1;
    shownPass_ = 0;
    frame_ = -1;
    time_ = 0;
    ++run_;
}

void VideoPlayer::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    PauseAudio(true);
}

void VideoPlayer::Stop() {
    // The order matters: the worker is joined first, and stream_ must survive until StopAudio has
    // used it to recognise the source that plays it.
    decoder_.reset();
    StopAudio();
    stream_.reset();
    // Counts only when a playback really ends, so that Fire can report it to its caller.
    if (playing_) ++run_;
    playing_ = false;
    paused_ = false;
    clockStarted_ = false;
    clock_ = 0;
    frame_ = -1;
    time_ = 0;
}

void VideoPlayer::StartAudio() {
    audioStarted_ = true;
    if (!stream_) return;
    if (audioMode_ == AudioOutputMode::Direct) {
        direct_.PlayStream(stream_);
    } else if (AudioSource* s = targetSource_.Get()) {
        s->PlayStream(stream_);
    }
}

void VideoPlayer::StopAudio() {
    if (!audioStarted_) return;
    audioStarted_ = false;
    if (!stream_) return;
    direct_.Stop();
    // StreamSource returns the source only while it still plays this movie's stream, so another
    // sound started on it meanwhile is left alone.
    if (AudioSource* s = StreamSource()) s->Stop();
}

void VideoPlayer::PauseAudio(bool pause) {
    if (!audioStarted_) return;
    if (audioMode_ == AudioOutputMode::Direct) {
        if (pause) {
            direct_.Pause();
        } else {
            direct_.UnPause();
        }
    }
    if (AudioSource* s = StreamSource()) {
        if (pause) {
            s->Pause();
        } else {
            s->UnPause();
        }
    }
}

AudioSource* VideoPlayer::StreamSource() const {
    AudioSource* s = targetSource_.Get();
    return s && stream_ && s->Stream() == stream_ ? s : nullptr;
}

// Lockstep mode: blocks until the decoder has got past the clock, so which picture is shown does
// not depend on decoding speed. It is done once a ready picture lies after the clock or decoding
// has ended. Before the clock has started, the first ready picture is enough.
void VideoPlayer::CatchUp() {
    while (true) {
        size_t due = 0;
        bool later = false;
        while (const VideoDecoder::Frame* f = decoder_->Peek(due)) {
            if (clockStarted_ && f->time <= clock_ + kEpsilon) {
                ++due;
                continue;
            }
            later = true;
            break;
        }
        if (later || decoder_->DecodingDone()) return;
        // Every ready picture is due: the older ones would be dropped anyway, and the decoder
        // needs their room to get to the newest.
        for (size_t i = 0; i + 1 < due; ++i)
            decoder_->PopFront();
        // One due picture stays in the queue after the dropping, so only a second one is progress.
        // With three due, two are dropped and the wait is for more than one; with none ready, the
        // first will do.
        if (!decoder_->WaitForFrames(due > 0 ? 1 : 0, kLockstepTimeout)) {
            Log::Warning("Movie " + clip_->Name() + ": the decoder does not keep up");
            return;
        }
    }
}

int VideoPlayer::AddLoopPointReached(Listener listener) {
    listeners_.push_back({nextListener_, Event::LoopPoint, std::move(listener)});
    return nextListener_++;
}

int VideoPlayer::AddFirstFrameReady(Listener listener) {
    listeners_.push_back({nextListener_, Event::FirstFrame, std::move(listener)});
    return nextListener_++;
}

void VideoPlayer::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool VideoPlayer::Fire(Event event) {
    const uint64_t run = run_;
    // A listener may add or remove listeners, or stop the player.
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& e : listeners) {
        if (e.event == event && e.listener) e.listener(*this);
    }
    // False means that a listener stopped or restarted the player. Decoder and frame pointers held
    // by the caller may then be dangling, so it has to return at once.
    return run == run_;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    if (!playing_ || paused_ || !decoder_) return;
    // First, so that a failure or the opening that happened while waiting is seen at once.
    if (lockstep_) CatchUp();
    std::string error;
    if (decoder_->Failed(&error)) {
        Log::Error("Movie " + clip_->Name() + " could not be played: " + error);
        Stop();
        return;
    }
    // Taken over once for each playback, as soon as the worker has opened the movie.
    if (!openSeen_) {
        const VideoDecoder::Info info = decoder_->GetInfo();
        if (info.open) {
            openSeen_ = true;
            width_ = info.width;
            height_ = info.height;
            frameRate_ = info.frameRate;
            length_ = info.length;
            frameCount_ = info.frameCount;
        }
    }
    if (!clockStarted_) {
        const VideoDecoder::Frame* first = decoder_->Front();
        if (!first) {
            if (decoder_->Ended()) {
                // Stopping before the event lets a listener call Play again without having its new
                // run stopped here.
                Stop();  // a movie without a single picture
                Fire(Event::LoopPoint);
            }
            return;
        }
        clockStarted_ = true;
        // Starting at the first picture's time makes that picture due in this same update.
        clock_ = first->time;
    }

    // The newest picture that is due; older ones are dropped.
    size_t due = 0;
    // At most the frames in the queue can be due; the newest of them is shown and the others are
    // skipped.
    while (const VideoDecoder::Frame* f = decoder_->Peek(due)) {
        if (f->time > clock_ + kEpsilon) break;
        ++due;
    }
    if (due > 0) {
        for (size_t i = 0; i + 1 < due; ++i)
            decoder_->PopFront();
        const VideoDecoder::Frame* f = decoder_->Front();
        // The first picture of a later pass marks the loop point. It is reported before that
        // picture is uploaded, and once even if several passes were skipped.
        if (f->pass > shownPass_ && frame_ >= 0) {
            shownPass_ = f->pass;
            if (!Fire(Event::LoopPoint)) return;
        }
        shownPass_ = f->pass;
        if (target_) target_->Upload(f->width, f->height, f->rgba.data());
        const bool first = frame_ < 0;
        frame_ = f->index;
        time_ = f->passTime;
        lastShownTime_ = f->time;
        // The decoder may overwrite the frame from here on, so the upload and the reading of its
        // fields have to come before.
        decoder_->PopFront();
        if (first) {
            // Waits for the first picture, so that slow opening does not let the sound run ahead.
            StartAudio();
            if (!Fire(Event::FirstFrame)) return;
        }
    } else if (decoder_->Ended()) {
        const double frameLength = frameRate_ > 0 ? 1.0 / frameRate_ : 0.0;
        // The last picture stays for its full duration: shown at 9.96 s with 25 pictures a second,
        // it ends the movie when the clock reaches 10 s.
        if (clock_ + kEpsilon >= lastShownTime_ + frameLength) {
            Stop();
            Fire(Event::LoopPoint);
            return;
        }
    }
    // Moved after showing, so the picture at the starting time is not skipped. At speed 2 the
    // clock takes double steps, and pictures that fall between them are dropped.
    clock_ += Time::FrameSeconds * speed_;
}

}  // namespace platform

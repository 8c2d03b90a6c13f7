/*
 * Turns calls on the main thread into commands for the audio thread and reads back the values that
 * thread publishes. Settings are stored first and then sent, so Ensure can replay them to a mixer
 * that appears later. A serial number ties the two sides together: starting or stopping a sound
 * raises it, commands carry it, and IsPlaying compares it with the last serial reported done.
 * Clips and streams travel as raw pointers, so they are pinned in the mixer before the command
 * that names them.
 */
#include "platform/audio/MixerChannel.h"

#include <algorithm>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerChannelState.h"
#include "platform/audio/SpectrumAnalyzer.h"

namespace platform {
namespace {

using T = MixerCommand::Type;

}  // namespace

MixerChannel::~MixerChannel() {
    if (mixer_) mixer_->Detach(this, state_);
}

bool MixerChannel::Ensure() {
    if (mixer_) return true;
    Mixer* m = Mixer::Current();
    if (!m) return false;
    mixer_ = m;
    // Both pointers must be set before the first Send, which uses them unchecked.
    state_ = m->Attach(this);
    // Bring the new voice up to the settings made while there was no mixer.
    Send(T::SetVolume, nullptr, volume_);
    Send(T::SetLoop, nullptr, loop_ ? 1.0f : 0.0f);
    if (clip_) {
        mixer_->PinObject(clip_);
        Send(T::SetClip, clip_.get());
    }
    return true;
}

void MixerChannel::OnMixerGone() {
    mixer_ = nullptr;
    state_ = nullptr;
    // With the request cleared, a later attach replays volume, loop and clip but does not report
    // the old sound as playing.
    requested_ = false;
    paused_ = false;
    stream_.reset();
}

// Needs an attached channel. The command copies serial_ as it is now, so callers raise it before
// sending.
void MixerChannel::Send(T type, const void* object, float value, int64_t position) {
    const bool sounds = type == T::Play || type == T::OneShot || type == T::Stream;
    if (sounds && !state_->tap.load(std::memory_order_relaxed)) {
        // Published by the command that follows (the queue hands it over with release/acquire).
        state_->tap.store(new std::atomic<float>[MixerChannelState::TapSize](),
                          std::memory_order_release);
    }
    MixerCommand c;
    c.type = type;
    c.channel = state_;
    c.object = object;
    c.value = value;
    c.serial = serial_;
    c.position = position;
    mixer_->Send(c);
}

void MixerChannel::SetClip(std::shared_ptr<const AudioClip> clip) {
    // A clip opened from a file decodes here, on the game thread, before the mixer reads it.
    if (clip) clip->Prepare();
    clip_ = std::move(clip);
    requested_ = false;
    paused_ = false;
    stream_.reset();
    if (!mixer_) {
        // Ensure sends the clip_ stored above, so sending it again here would only repeat the
        // command.
        Ensure();  // a new voice takes the clip as it attaches
        return;
    }
    if (clip_) mixer_->PinObject(clip_);
    Send(T::SetClip, clip_.get());
}

void MixerChannel::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_) return;
    volume_ = volume;
    if (!mixer_) {
        Ensure();
        return;
    }
    Send(T::SetVolume, nullptr, volume_);
}

void MixerChannel::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (!mixer_) {
        Ensure();
        return;
    }
    Send(T::SetLoop, nullptr, loop_ ? 1.0f : 0.0f);
}

void MixerChannel::Play() {
    if (!clip_) return;
    stream_.reset();
    requested_ = true;
    paused_ = false;
    // A new serial makes IsPlaying true at once, before the audio thread has seen the command:
    // with 4 both current and done, this makes it 5, and 4 no longer matches.
    ++serial_;
    if (Ensure()) Send(T::Play);
}

void MixerChannel::Stop() {
    requested_ = false;
    paused_ = false;
    stream_.reset();
    ++serial_;
    if (mixer_) Send(T::Stop);
}

void MixerChannel::Pause() {
    // The serial stays as it is here and in UnPause, because the same sound goes on afterwards.
    if (!requested_ || paused_) return;
    paused_ = true;
    if (mixer_) Send(T::Pause);
}

void MixerChannel::UnPause() {
    if (!requested_ || !paused_) return;
    paused_ = false;
    if (mixer_) Send(T::UnPause);
}

void MixerChannel::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    // Without a mixer the one-shot is dropped and the channel's state is left untouched, whereas
    // Play records its request first.
    if (!Ensure()) return;
    clip->Prepare();
    // A one-shot of a paused channel resumes it, as a play would.
    requested_ = true;
    paused_ = false;
    ++serial_;
    // The raw pointer is taken before the move below empties clip.
    const void* key = clip.get();
    mixer_->PinObject(std::move(clip));
    Send(T::OneShot, key, std::max(volumeScale, 0.0f));
}

void MixerChannel::PlayStream(std::shared_ptr<AudioStream> stream) {
    if (!stream) return;
    stream_ = stream;
    requested_ = true;
    paused_ = false;
    ++serial_;
    if (!Ensure()) return;
    const void* key = stream.get();
    mixer_->PinObject(std::move(stream));
    Send(T::Stream, key);
}

bool MixerChannel::IsPlaying() const {
    return requested_ && !paused_ && state_ &&
           state_->doneSerial.load(std::memory_order_acquire) != serial_;
}

int64_t MixerChannel::TimeSamples() const {
    return state_ ? state_->publishedPosition.load(std::memory_order_relaxed) : 0;
}

double MixerChannel::Time() const {
    return static_cast<double>(TimeSamples()) / Mixer::SampleRate;
}

void MixerChannel::SetTimeSamples(int64_t position) {
    // Only the lower bound is applied here: -5 is sent as 0.
    if (Ensure()) Send(T::SetPosition, nullptr, 0.0f, std::max<int64_t>(0, position));
}

void MixerChannel::GetOutputData(std::span<float> samples, int channel) const {
    if (channel != 0) {
        throw std::invalid_argument("audio output: only channel 0 is recorded (not supported)");
    }
    if (samples.size() > static_cast<size_t>(MixerChannelState::TapSize)) {
        throw std::out_of_range("audio output: at most 4096 samples are kept");
    }
    const uint64_t written = state_ ? state_->tapWritten.load(std::memory_order_acquire) : 0;
    const std::atomic<float>* tap = state_ ? state_->tap.load(std::memory_order_acquire) : nullptr;
    if (!tap) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        // With n = 4 and written = 2, back runs 4, 3, 2, 1: the first two outputs are zero and the
        // others read tap[0] and tap[1]. After 5000 samples the newest is at 4999 & 4095 = 903,
        // which works because TapSize is a power of two.
        const uint64_t back = n - i;  // how far behind the newest sample
        samples[i] = back > written
                         ? 0.0f
                         : tap[(written - back) & (MixerChannelState::TapSize - 1)].load(
                               std::memory_order_relaxed);
    }
}

void MixerChannel::GetSpectrumData(std::span<float> samples, int channel, FftWindow window) const {
    // Checked before the span is made, since a larger count would reach past the end of block.
    if (!SpectrumAnalyzer::IsValidBinCount(samples.size())) {
        throw std::out_of_range("spectrum: the bin count must be a power of two from 8 to 2048");
    }
    // Large enough for the biggest block; kept for the thread so a frame allocates nothing.
    thread_local std::vector<float> block(2 * SpectrumAnalyzer::MaxBins);
    std::span<float> input(block.data(), samples.size() * 2);
    // A channel other than 0 throws here, before samples is written.
    GetOutputData(input, channel);
    SpectrumAnalyzer::Compute(input, samples, window);
}

}  // namespace platform

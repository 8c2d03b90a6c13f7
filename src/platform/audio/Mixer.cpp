/*
 * Mixes clips, streams and one-shots into stereo blocks while the main thread and the rendering
 * thread share no lock. Changes go one way as commands in a ring, which Render empties before it
 * mixes; objects no longer needed go the other way in a second ring, which Update empties to drop
 * pins and delete channel states. The audio side handles raw pointers, so an object must stay
 * pinned from before its command is sent until its release comes back. Each ring has one writer
 * and one reader, and the device must be closed before anything the audio side uses is freed.
 */
#include "platform/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/audio/AudioStream.h"
#include "platform/audio/MixerChannel.h"
#include "platform/audio/MixerChannelState.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

Mixer* gCurrent = nullptr;

constexpr size_t kCommandCapacity = 4096;
constexpr size_t kReturnCapacity = 4096;

// Adds frames of a clip from position into stereo dst, looping if asked; position moves on.
void MixClip(float* dst, const AudioClip& clip, int64_t& position, int frames, bool loop,
             float gain) {
    const int64_t length = clip.Samples();
    const int16_t* data = clip.Data();
    // Scales 16-bit samples to floats: -32768 becomes -1.0 at a gain of 1.
    const float g = gain * (1.0f / 32768.0f);
    int done = 0;
    while (done < frames) {
        if (position >= length) {
            // The wrap is done when more frames are needed, so position may rest at length between
            // calls. Looping 100 samples from 90 for 30 frames mixes 10, wraps, mixes 20 and ends
            // at 20. The test for length 0 keeps an empty looping clip from spinning here forever.
            if (!loop || length == 0) break;
            position = 0;
        }
        const int n = static_cast<int>(std::min<int64_t>(frames - done, length - position));
        float* d = dst + static_cast<size_t>(done) * 2;
        // A mono sample goes to both sides; any other clip is read as interleaved pairs.
        if (clip.Channels() == 1) {
            const int16_t* s = data + position;
            for (int i = 0; i < n; ++i) {
                const float v = s[i] * g;
                d[2 * i] += v;
                d[2 * i + 1] += v;
            }
        } else {
            const int16_t* s = data + position * 2;
            for (int i = 0; i < 2 * n; ++i)
                d[i] += s[i] * g;
        }
        position += n;
        done += n;
    }
}

}  // namespace

Mixer::Mixer()
    : frameScratch_(static_cast<size_t>(FramesPerGameFrame) * Channels),
      commands_(kCommandCapacity),
      returns_(kReturnCapacity),
      mixScratch_(static_cast<size_t>(BlockFrames) * Channels) {
    active_.reserve(MaxChannels);  // up front, so the audio thread never allocates
    // SendReturn uses this capacity as its limit, so its push_back never has to allocate on the
    // audio thread.
    pendingReturns_.reserve(kReturnCapacity);
    previous_ = gCurrent;
    gCurrent = this;
}

Mixer::~Mixer() {
    // Stops the callback first: from here on no device thread touches the states deleted below.
    Close();
    // Channels still attached were handed their state by Attach, so they are told before the
    // states go.
    for (MixerChannel* c : channels_)
        c->OnMixerGone();
    for (MixerChannelState* s : states_)
        delete s;
    if (gCurrent == this) gCurrent = previous_;
}

Mixer* Mixer::Current() {
    return gCurrent;
}

// ---- device and clocks ----------------------------------------------------------------------

bool Mixer::OpenDevice(int bufferFrames) {
    Close();
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Channels;
    want.samples = static_cast<Uint16>(std::clamp(bufferFrames, 64, 8192));
    want.callback = &Mixer::DeviceCallback;
    want.userdata = this;

    auto open = [&]() -> bool {
        SDL_AudioSpec have{};
        // No allowed changes: SDL converts to whatever the device wants.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        return device_ != 0;
    };

    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // Remembers how audio was started, because Close must undo it with the matching call:
        // SDL_QuitSubSystem here, SDL_AudioQuit for the dummy driver.
        subsystem_ = Subsystem::Default;
        if (open()) {
            driver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        } else {
            why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = Subsystem::None;
        }
    } else {
        why = SDL_GetError();
    }
    // Someone else may hold SDL's audio with a working driver; only replace it when nobody does.
    if (device_ == 0 && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_AudioInit("dummy") == 0) {
            subsystem_ = Subsystem::Dummy;
            if (open()) {
                driver_ = "dummy";
            } else {
                SDL_AudioQuit();
                subsystem_ = Subsystem::None;
            }
        }
    }
    if (device_ == 0) {
        Log::Warning("No audio output (" + why + "); sound keeps time with the frame clock");
        UseFrameClock();
        return false;
    }
    if (driver_ == "dummy" && !why.empty()) {
        Log::Warning("No sound device (" + why + "); playing into the dummy driver");
    }
    clock_ = Clock::Device;
    // SDL opens a device paused, so the callback starts only now, with device_ and clock_ already
    // set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Mixer::UseFrameClock() {
    // Close also resets the clock to Manual, so Frames has to be set after it.
    Close();
    clock_ = Clock::Frames;
}

void Mixer::Close() {
    // The device goes before the subsystem it runs on. A second call finds nothing open and only
    // resets the fields.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // returns once the callback has finished
        device_ = 0;
    }
    if (subsystem_ == Subsystem::Default) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (subsystem_ == Subsystem::Dummy) SDL_AudioQuit();
    subsystem_ = Subsystem::None;
    driver_.clear();
    clock_ = Clock::Manual;
}

void Mixer::DeviceCallback(void* userdata, uint8_t* stream, int len) {
    auto* self = static_cast<Mixer*>(userdata);
    // len is in bytes: 4096 bytes at 4 bytes a sample and 2 channels are 512 frames.
    self->Render(reinterpret_cast<float*>(stream),
                 len / static_cast<int>(sizeof(float) * Channels));
}

void Mixer::Update() {
    // Commands that did not fit earlier go first, so the render below can already take them.
    FlushOverflow();
    DrainReturns();
    if (clock_ == Clock::Frames) {
        Render(frameScratch_.data(), FramesPerGameFrame);
        // Drains again so that what this render let go is freed in the same call.
        DrainReturns();
    }
    ReportLosses();
}

void Mixer::ReportLosses() {
    // The counter starts full, so the first loss is reported at once; after a report the next can
    // come 60 updates later. It stops at the limit instead of growing while nothing is lost.
    if (framesSinceReport_ < ReportEveryFrames) ++framesSinceReport_;
    if (framesSinceReport_ < ReportEveryFrames) return;
    const uint64_t dropped = droppedReturns_.load(std::memory_order_relaxed);
    const uint64_t ignored = ignoredChannels_.load(std::memory_order_relaxed);
    if (dropped == reportedDroppedReturns_ && ignored == reportedIgnoredChannels_) return;
    if (dropped != reportedDroppedReturns_) {
        // The counters are running totals and the message gives the difference: 5 reported before
        // and 8 now logs 3.
        Log::Error("Mixer: the return queue was full; " +
                   std::to_string(dropped - reportedDroppedReturns_) +
                   " objects the audio thread let go stay held until the mixer goes");
    }
    if (ignored != reportedIgnoredChannels_) {
        Log::Error("Mixer: " + std::to_string(ignored - reportedIgnoredChannels_) +
                   " channels past the limit of " + std::to_string(MaxChannels) + " are not mixed");
    }
    reportedDroppedReturns_ = dropped;
    reportedIgnoredChannels_ = ignored;
    framesSinceReport_ = 0;
}

// ---- main thread ----------------------------------------------------------------------------

MixerChannelState* Mixer::Attach(MixerChannel* channel) {
    auto* state = new MixerChannelState();
    states_.push_back(state);
    channels_.push_back(channel);
    // From here on the audio thread works on the state, so it may be deleted only after Removed
    // has come back or the mixer has closed.
    Send({MixerCommand::Type::Add, state});
    return state;
}

void Mixer::Detach(MixerChannel* channel, MixerChannelState* state) {
    std::erase(channels_, channel);
    // The state stays in states_ for now, as the audio thread may be mixing it until it applies
    // this command.
    Send({MixerCommand::Type::Remove, state});
}

void Mixer::Send(const MixerCommand& command) {
    FlushOverflow();
    // A full queue means the audio thread is not running (or stalled): keep the order and
    // hand the rest over later rather than wait.
    if (!overflow_.empty() || !commands_.Push(command)) overflow_.push_back(command);
}

void Mixer::FlushOverflow() {
    // Stops at the first command that does not fit, so none overtakes another.
    while (!overflow_.empty() && commands_.Push(overflow_.front()))
        overflow_.pop_front();
}

void Mixer::DrainReturns() {
    MixerReturn r;
    while (returns_.Pop(r)) {
        if (r.type == MixerReturn::Type::Release) {
            Unpin(r.object);
        } else {
            std::erase(states_, r.channel);
            // Removed is the last thing Apply does with a state, so the audio thread no longer
            // holds this pointer.
            delete r.channel;
        }
    }
}

// Pins are counted per address: an object pinned three times has one entry with uses 3, and its
// owner is dropped only after three releases.
void Mixer::PinObject(std::shared_ptr<const void> object) {
    const void* key = object.get();
    for (Pin& p : pins_) {
        if (p.key == key) {
            ++p.uses;
            return;
        }
    }
    pins_.push_back({key, std::move(object), 1});
}

void Mixer::Unpin(const void* key) {
    for (size_t i = 0; i < pins_.size(); ++i) {
        if (pins_[i].key != key) continue;
        if (--pins_[i].uses == 0) {
            // The order of pins does not matter, so the last one fills the gap. Dropping the owner
            // may destroy the object, here on the main thread.
            pins_[i] = std::move(pins_.back());
            pins_.pop_back();
        }
        return;
    }
}

// ---- audio thread ---------------------------------------------------------------------------

void Mixer::SendReturn(const MixerReturn& r) {
    // Older returns go first; a new one joins the queue directly only when none is waiting.
    FlushPendingReturns();
    if (!pendingReturns_.empty() || !returns_.Push(r)) {
        // The main thread is behind; hold on (the reserve covers a full queue's worth). Past
        // that the object is not handed back: it stays pinned until the mixer goes.
        if (pendingReturns_.size() < pendingReturns_.capacity()) {
            pendingReturns_.push_back(r);
        } else {
            droppedReturns_.fetch_add(1, std::memory_order_relaxed);
        }
    }
}

void Mixer::FlushPendingReturns() {
    size_t sent = 0;
    while (sent < pendingReturns_.size() && returns_.Push(pendingReturns_[sent]))
        ++sent;
    // With 5 waiting and room for 3, three are sent and the other two move to the front. Erasing
    // keeps the capacity, so nothing is allocated.
    pendingReturns_.erase(pendingReturns_.begin(),
                          pendingReturns_.begin() + static_cast<ptrdiff_t>(sent));
}

void Mixer::ReleaseObject(const void* object) {
    if (object) SendReturn({MixerReturn::Type::Release, object, nullptr});
}

void Mixer::StopVoice(MixerChannelState& s) {
    // A stream is used up by one playback and handed back here. The clip stays set, so that a
    // later Play can start it again.
    if (s.streaming) {
        ReleaseObject(s.stream);
        s.stream = nullptr;
        s.streaming = false;
    }
    s.voiceActive = false;
    s.position = 0;
    s.publishedPosition.store(0, std::memory_order_relaxed);
}

void Mixer::StopOneShots(MixerChannelState& s) {
    for (int i = 0; i < s.oneShotCount; ++i)
        ReleaseObject(s.oneShots[i].clip);
    s.oneShotCount = 0;
}

void Mixer::Apply(const MixerCommand& c) {
    MixerChannelState& s = *c.channel;
    using T = MixerCommand::Type;
    switch (c.type) {
        case T::Add:
            // Never grows past the reserved capacity, because growing would allocate on the audio
            // thread.
            if (active_.size() < active_.capacity()) {
                active_.push_back(&s);
            } else {
                ignoredChannels_.fetch_add(1, std::memory_order_relaxed);
            }
            return;
        case T::Remove: {
            StopVoice(s);
            ReleaseObject(s.clip);
            s.clip = nullptr;
            StopOneShots(s);
            std::erase(active_, &s);
            // Must come last: the main thread may delete the state as soon as it sees this, so the
            // return below also skips the serial update after the switch.
            SendReturn({MixerReturn::Type::Removed, nullptr, &s});
            return;
        }
        case T::SetClip:
            StopVoice(s);
            StopOneShots(s);
            // Voice and one-shots are stopped before the old clip is given up, so nothing still
            // plays from it.
            ReleaseObject(s.clip);
            s.clip = static_cast<const AudioClip*>(c.object);
            break;
        case T::Play:
            StopVoice(s);
            s.voiceActive = s.clip != nullptr;
            s.paused = false;
            s.silentReported = false;
            s.appliedVolume = s.volume;  // a fresh start needs no ramp
            break;
        case T::Stop:
            StopVoice(s);
            StopOneShots(s);
            s.paused = false;
            break;
        case T::Pause:
            s.paused = true;
            break;
        case T::UnPause:
            s.paused = false;
            break;
        case T::SetVolume:
            // Sets only the target; MixChannel moves appliedVolume towards it in the next sounding
            // block.
            s.volume = c.value;
            break;
        case T::SetLoop:
            s.loop = c.value != 0.0f;
            break;
        case T::SetPosition:
            // Only clips can be moved. The position is held within 0 and the clip's length, and
            // published at once so that it is current even while paused.
            if (s.clip && !s.streaming) {
                s.position = std::clamp<int64_t>(c.position, 0, s.clip->Samples());
                s.publishedPosition.store(s.position, std::memory_order_relaxed);
            }
            break;
        case T::OneShot: {
            if (s.oneShotCount == MixerChannelState::MaxOneShots) {
                // Too many at once: the oldest gives way.
                ReleaseObject(s.oneShots[0].clip);
                std::move(s.oneShots.begin() + 1, s.oneShots.end(), s.oneShots.begin());
                --s.oneShotCount;
            }
            // Skips the ramp only if nothing was sounding; otherwise the jump would be heard in
            // the sounds already playing.
            if (s.oneShotCount == 0 && !s.voiceActive) s.appliedVolume = s.volume;
            s.oneShots[s.oneShotCount++] = {static_cast<const AudioClip*>(c.object), 0, c.value};
            s.paused = false;
            s.silentReported = false;
            break;
        }
        case T::Stream:
            StopVoice(s);
            s.stream = const_cast<AudioStream*>(static_cast<const AudioStream*>(c.object));
            s.streaming = true;
            s.voiceActive = true;
            s.paused = false;
            s.silentReported = false;
            s.appliedVolume = s.volume;
            break;
    }
    s.serial = c.serial;
    // These two leave the channel silent, and MixChannel returns early for a silent channel, so
    // the end is published here.
    if (c.type == T::Stop || c.type == T::SetClip) {
        s.silentReported = true;
        s.doneSerial.store(s.serial, std::memory_order_release);
    }
}

void Mixer::Render(float* out, int frames) {
    MixerCommand c;
    // All waiting commands are applied before the first block, so a change never lands in the
    // middle of a call. 800 frames are then mixed as blocks of 512 and 288.
    while (commands_.Pop(c))
        Apply(c);
    FlushPendingReturns();
    for (int done = 0; done < frames;) {
        const int n = std::min(BlockFrames, frames - done);
        float* block = out + static_cast<size_t>(done) * Channels;
        std::fill_n(block, static_cast<size_t>(n) * Channels, 0.0f);
        for (MixerChannelState* s : active_)
            MixChannel(*s, block, n);
        done += n;
    }
}

void Mixer::MixChannel(MixerChannelState& s, float* out, int frames) {
    const bool sounding = !s.paused && (s.voiceActive || s.oneShotCount > 0);
    const uint64_t written = s.tapWritten.load(std::memory_order_relaxed);
    // The mask stands in for a modulo, which holds only while TapSize is a power of two. The
    // written count itself keeps growing and is never wrapped.
    constexpr int tapMask = MixerChannelState::TapSize - 1;
    std::atomic<float>* tap = s.tap.load(std::memory_order_acquire);
    if (!sounding && !tap) return;  // has never sounded: nothing to record
    if (!sounding) {
        // Silence reads as zeros; once the whole tap is zero there is nothing left to write.
        if (s.tapIdleFrames < MixerChannelState::TapSize) {
            for (int i = 0; i < frames; ++i) {
                tap[(written + i) & tapMask].store(0.0f, std::memory_order_relaxed);
            }
            s.tapIdleFrames += frames;
            s.tapWritten.store(written + frames, std::memory_order_release);
        }
        return;
    }
    s.tapIdleFrames = 0;

    float* mix = mixScratch_.data();
    // The channel is mixed on its own first, because its volume and its tap must not touch what
    // other channels have added to out.
    std::fill_n(mix, static_cast<size_t>(frames) * Channels, 0.0f);
    if (s.voiceActive) {
        if (s.streaming) {
            const size_t got = s.stream->Read(mix, static_cast<size_t>(frames));
            // A short read alone does not end a stream, which may just be behind; the missing
            // frames stay zero. It ends once it is also drained.
            if (got < static_cast<size_t>(frames) && s.stream->Drained()) StopVoice(s);
        } else if (s.clip) {
            MixClip(mix, *s.clip, s.position, frames, s.loop, 1.0f);
            // StopVoice publishes position 0 for a clip that has ended. A looping clip may rest at
            // its length here and wraps in the next block.
            if (!s.loop && s.position >= s.clip->Samples()) {
                StopVoice(s);
            } else {
                s.publishedPosition.store(s.position, std::memory_order_relaxed);
            }
        } else {
            StopVoice(s);
        }
    }
    for (int i = 0; i < s.oneShotCount;) {
        MixerChannelState::OneShot& o = s.oneShots[i];
        MixClip(mix, *o.clip, o.position, frames, false, o.scale);
        if (o.position >= o.clip->Samples()) {
            ReleaseObject(o.clip);
            // Closes the gap while keeping the order, oldest first. i stays put because the next
            // one-shot has moved into this slot.
            std::move(s.oneShots.begin() + i + 1, s.oneShots.begin() + s.oneShotCount,
                      s.oneShots.begin() + i);
            --s.oneShotCount;
        } else {
            ++i;
        }
    }

    // Volume changes glide over a few milliseconds instead of clicking.
    float gain = s.appliedVolume;
    const float target = s.volume;
    int i = 0;
    if (gain != target) {
        // From 0 to 1 over 256 frames each step is 1/256, about 5 ms at 48 kHz. A block of 100
        // frames gets a steeper ramp of 100 steps, so the target is always reached within the
        // block.
        const int ramp = std::min(frames, RampFrames);
        const float step = (target - gain) / static_cast<float>(ramp);
        for (; i < ramp; ++i) {
            // The last step takes the target itself, so rounding leaves no remainder.
            gain = i + 1 == ramp ? target : gain + step;
            mix[2 * i] *= gain;
            mix[2 * i + 1] *= gain;
        }
        s.appliedVolume = target;
    }
    for (; i < frames; ++i) {
        mix[2 * i] *= gain;
        mix[2 * i + 1] *= gain;
    }
    for (i = 0; i < frames * Channels; ++i)
        out[i] += mix[i];
    if (tap) {
        for (i = 0; i < frames; ++i) {
            // The tap records the left side only, after volume.
            tap[(written + i) & tapMask].store(mix[2 * i], std::memory_order_relaxed);
        }
        // Stored after the samples with release order, so a reader that acquires the new count
        // also sees the samples it covers.
        s.tapWritten.store(written + frames, std::memory_order_release);
    }

    // Runs in the block where the last sound ended, and silentReported keeps it to once per start.
    // The serial is that of the last command applied, which tells this end apart from that of an
    // earlier sound.
    if (!s.voiceActive && s.oneShotCount == 0 && !s.silentReported) {
        s.silentReported = true;
        s.doneSerial.store(s.serial, std::memory_order_release);
    }
}

}  // namespace platform

#pragma once

#include <cstdint>

namespace platform {

struct MixerChannelState;

// A main-thread request to the audio thread.
struct MixerCommand {
    enum class Type : uint8_t {
        Add,
        Remove,
        SetClip,
        Play,
        Stop,
        Pause,
        UnPause,
        SetVolume,
        SetLoop,
        SetPosition,
        OneShot,
        Stream,
    };
    Type type = Type::Play;
    MixerChannelState* channel = nullptr;
    const void* object = nullptr;  // a clip or a stream, pinned by the main thread
    float value = 0.0f;
    uint32_t serial = 0;
    int64_t position = 0;
};

}  // namespace platform

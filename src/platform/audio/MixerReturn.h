#pragma once

#include <cstdint>

namespace platform {

struct MixerChannelState;

// The audio thread's answer: an object it no longer uses, or a channel it has let go.
struct MixerReturn {
    enum class Type : uint8_t { Release, Removed };
    Type type = Type::Release;
    const void* object = nullptr;
    MixerChannelState* channel = nullptr;
};

}  // namespace platform

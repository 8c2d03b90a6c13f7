#pragma once

#include "platform/core/Component.h"

namespace platform {
class Binder;
}

// A scrambled fade-in: for `frame` frames from its start the text shows `amount` fresh random
// hexadecimal digits, fading in from alpha 0 towards (frame - 1) / frame, where it stays.
class RandomText final : public platform::Component {
public:
    // The most digits one random id gives.
    static constexpr int MaxAmount = 32;

    void Bind(platform::Binder& b);

    int amount = 30;
    int frame = 120;

protected:
    void Start() override;

private:
    platform::Routine Scramble();
};

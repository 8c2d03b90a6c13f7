#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Binder;
}

// A list of music file names kept with a scene. Nothing in the game reads it.
class MusicSourceList final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    std::vector<std::string> bgmFileNames;
};

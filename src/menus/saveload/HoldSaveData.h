#pragma once

#include <memory>
#include <string>

namespace platform {
class Sprite;
}

// A slot's picture and texts held aside. The save menu declares one; nothing fills or reads it.
struct HoldSaveData {
    std::shared_ptr<platform::Sprite> screenShotImage;
    std::string episodeText;
    std::string messageText;
};

#pragma once

#include <memory>
#include <string>

namespace platform {
class Sprite;
}  // namespace platform

// One entry of a choice with a preview: its text, whether it was read, the label it leads to
// and the picture and summary the preview shows while it is chosen.
struct VisualChoiceData {
    std::string choiceText;
    bool readed = false;
    std::string labelName;
    std::shared_ptr<platform::Sprite> summaryImage;
    std::string summaryText;
};

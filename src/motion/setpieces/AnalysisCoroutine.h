#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Binder;
class RectTransform;
class Text;
}  // namespace platform

// Program text typed onto the screen, one chunk of `dispWordCounts` characters (or one
// character, with 0) a frame, each time the object is switched on. Once the text has grown
// taller than the screen it grows upwards from the bottom-left corner.
class AnalysisCoroutine : public platform::Component {
public:
    platform::Text* programText = nullptr;
    platform::Text* contentsText = nullptr;
    platform::RectTransform* programTextRect = nullptr;
    int dispWordCounts = 0;
    bool stopCoroutine = true;
    bool pivotChange = true;
    std::string text;
    float dispHeight = 0;
    bool loop = false;

    // Stops the typing and empties the typed text.
    void Clear();
    bool Typing() const { return coroutine.IsRunning(); }
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Routine Type();

    bool ready = false;
    platform::RoutineHandle coroutine;
};

#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Binder;
class RectTransform;
class Text;
}  // namespace platform

// The endless console: types its content, then for ever takes the top row off the shown text
// and types it again at the bottom, `dispWordCounts` characters a frame.
class AnalysisScroll : public platform::Component {
public:
    platform::Text* contentsText = nullptr;
    platform::RectTransform* programTextRect = nullptr;
    platform::Text* programText = nullptr;  // found on programTextRect's object
    std::string textlog;
    int dispWordCounts = 5;
    int maxRow = 19;
    int rowWordCount = 63;
    bool stopCoroutine = true;
    bool pivotChange = true;

    // Pivot and both anchors of this component's own rectangle to the bottom-left corner.
    void AnchorChange();
    // Stops the console and empties the shown text.
    void Clear();
    bool Running() const { return coroutine.IsRunning(); }
    // Characters waiting to be typed again at the bottom.
    const std::string& Pending() const { return addWord; }
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Routine Scroll();
    void Append(std::string_view s);

    bool ready = false;
    std::string addWord;
    platform::RoutineHandle coroutine;
};

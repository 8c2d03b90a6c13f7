#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// A marquee for a title too long for its box: the text and a copy of it, intervalPos apart,
// scroll left together, and when the copy reaches the text's place both jump back and wait, so
// that the loop looks seamless.
class ScrollTextMotion final : public platform::Component {
public:
    // Shows the word; one longer than showWordCount characters scrolls.
    void SetScrollTextMotion(const std::string& word);
    // Stops a running marquee, puts the text back and removes its copy.
    void StopScrollTextMotion();
    void Bind(platform::Binder& b);

    int showWordCount = 5;
    int waitFrame = 120;
    float scrollSpeed = 1;
    float intervalPos = 30;

    bool Scrolling() const { return marquee_.IsRunning(); }
    platform::SceneObject* Duplicate() const { return duplicate_.Get(); }

protected:
    void Start() override;

private:
    platform::Routine Marquee(std::string word);
    void PutText(const std::string& word);

    platform::RoutineHandle marquee_;
    platform::Ref<platform::SceneObject> duplicate_;
    platform::Vector2 initPosition_;
};

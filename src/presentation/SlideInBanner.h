#pragma once

#include <string>

#include "motion/MoveAnim2.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Text;
}  // namespace platform

// A one-line notice that slides in from the side, scrolls a text too long for it into view,
// and slides out again by itself, 300 frames after it arrived (plus the scrolling). The
// achievement and glossary banners are two of these.
class SlideInBanner : public platform::Component {
public:
    static constexpr int ShownX = 334;
    static constexpr int HiddenX = 634;
    static constexpr int SlideFrames = 30;
    static constexpr int ScrollFrom = 120;
    static constexpr int ShowFrames = 300;
    static constexpr float VisibleWidth = 220;
    static constexpr float ScrollStep = 2;

    void Bind(platform::Binder& b);
    void Show(const std::string& value);

    int FrameCount() const { return frameCount; }

    platform::Ref<platform::Text> text;

protected:
    void Awake() override;
    void Update() override;
    // For the trace.
    virtual const char* Kind() const = 0;

private:
    MoveAnim2 showAnim;
    int frameCount = -1;
};

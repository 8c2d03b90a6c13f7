/*
 * Slides a one-line notice in, holds it and slides it out again. Show starts the slide and sets
 * frameCount to 0; Update counts only while no slide is playing, and -1 means that no notice is
 * being timed. Calling Show during a notice replaces its text and starts the count over.
 */
#include "presentation/SlideInBanner.h"

#include "content/StoryTrace.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void SlideInBanner::Bind(platform::Binder& b) {
    b.Ref("text", text);
    b.Method<std::string>("Show", [this](const std::string& value) { Show(value); });
}

void SlideInBanner::Awake() {
    showAnim.SetTarget(Owner());
    showAnim.Cancel();
    if (platform::Text* t = text.Get()) t->SetText("");
    frameCount = -1;
}

void SlideInBanner::Show(const std::string& value) {
    showAnim.StartX(ShownX, SlideFrames, MoveAnim2::Easing::Cubic);
    if (platform::Text* t = text.Get()) {
        if (auto* rect = platform::RectTransform::Of(t->Owner())) rect->SetAnchoredPosition({0, 0});
        t->SetText(value);
    }
    frameCount = 0;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write(std::string("banner ") + Kind() + " " + StoryTrace::OneLine(value));
    }
}

void SlideInBanner::Update() {
    showAnim.Update();
    if (frameCount < 0 || showAnim.IsPlaying()) return;
    ++frameCount;
    platform::Text* t = text.Get();
    auto* rect = t ? platform::RectTransform::Of(t->Owner()) : nullptr;
    if (frameCount >= ScrollFrom && rect) {
        const platform::Vector2 pos = rect->AnchoredPosition();
        if (t->PreferredWidth() + pos.x > VisibleWidth) {
            rect->SetAnchoredPosition({pos.x - ScrollStep, pos.y});
            // Taking the frame back holds the count at 119 while the text scrolls. A text 300 wide
            // moves from 0 to -80 in 40 steps, and only then does the count go on to 300.
            --frameCount;
        }
    }
    if (frameCount == ShowFrames) {
        frameCount = -1;
        showAnim.StartX(HiddenX, SlideFrames, MoveAnim2::Easing::Cubic);
    }
}

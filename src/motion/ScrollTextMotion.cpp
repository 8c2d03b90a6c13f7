/*
 * Shows a short text in place and scrolls a long one in an endless loop, with a copy of the object
 * following it. Start records the home position that the short text and StopScrollTextMotion
 * return to. Call StopScrollTextMotion before setting another text, as it is what ends the marquee
 * and removes the copy.
 */
#include "motion/ScrollTextMotion.h"

#include "motion/UiObjectCopy.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Utf16.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ScrollTextMotion::Start() {
    if (auto* rect = platform::RectTransform::Of(Owner())) initPosition_ = rect->AnchoredPosition();
}

void ScrollTextMotion::PutText(const std::string& word) {
    if (auto* text = Owner()->GetComponent<platform::Text>()) text->SetText(word);
}

void ScrollTextMotion::SetScrollTextMotion(const std::string& word) {
    // The count is in UTF-16 units and the limit itself still fits: with showWordCount 10, a text
    // of 10 units stands still and one of 11 scrolls.
    if (platform::Utf16::Length(word) > static_cast<size_t>(showWordCount)) {
        marquee_ = StartRoutine(Marquee(word));
        return;
    }
    PutText(word);
    if (auto* rect = platform::RectTransform::Of(Owner())) rect->SetAnchoredPosition(initPosition_);
}

void ScrollTextMotion::StopScrollTextMotion() {
    if (!marquee_.IsRunning()) return;
    StopRoutine(marquee_);
    marquee_ = {};
    if (auto* rect = platform::RectTransform::Of(Owner())) rect->SetAnchoredPosition(initPosition_);
    if (platform::SceneObject* copy = duplicate_.Get()) platform::SceneObject::Destroy(copy);
    duplicate_ = nullptr;
}

platform::Routine ScrollTextMotion::Marquee(std::string word) {
    PutText(word);
    // The width is measured a frame later, so that a layout that follows the text has had time to
    // resize the rectangle.
    co_await platform::NextFrame{};
    platform::RectTransform* rect = platform::RectTransform::Of(Owner());
    if (!rect) co_return;
    const float width = rect->GetRect().width;
    const platform::Vector2 home = rect->AnchoredPosition();
    platform::SceneObject* copy = UiObjectCopy::Copy(Owner(), Owner()->Parent());
    // Kept in a member so that StopScrollTextMotion can destroy the copy after it has stopped this
    // routine.
    duplicate_ = copy;
    // The copy's rectangle, or nullptr once something else destroyed the copy.
    auto copyRect = [this] {
        platform::SceneObject* c = duplicate_.Get();
        return c ? platform::RectTransform::Of(c) : nullptr;
    };
    for (;;) {
        float x = home.x;
        // With home 0, width 300 and intervalPos 50 the copy starts at 350. At speed 2 it stands
        // at 0 after 175 steps; the next would give -2, so the round ends and the text takes over
        // that place without a visible jump.
        float copyX = home.x + width + intervalPos;
        rect->SetAnchoredPosition(home);
        if (auto* r = copyRect()) r->SetAnchoredPosition({copyX, home.y});
        co_await platform::Frames{waitFrame};
        for (;;) {
            x -= scrollSpeed;
            copyX -= scrollSpeed;
            // The copy has reached the text's place: the next frame starts over from there.
            if (copyX < home.x) break;
            rect->SetAnchoredPosition({x, home.y});
            if (auto* r = copyRect()) r->SetAnchoredPosition({copyX, home.y});
            co_await platform::NextFrame{};
        }
        co_await platform::NextFrame{};
    }
}

void ScrollTextMotion::Bind(platform::Binder& b) {
    b.Value("showWordCount", showWordCount);
    b.Value("waitFrame", waitFrame);
    b.Value("scrollSpeed", scrollSpeed);
    b.Value("intervalPos", intervalPos);
}

/*
 * Animates one chat balloon through its life. Show grows the body and types the text, MoveUp
 * shifts it by one step, and Dismiss destroys it and tells the owner through the remover. The anim
 * flag is raised before either routine starts and lowered when it finishes, which is what Phone
 * waits on.
 */
#include "phone/PhoneBaloon.h"

#include <algorithm>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Utf16.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

float EaseOut(float p) {
    const float u = p - 1.0f;
    return u * u * u + 1.0f;
}

}  // namespace

void PhoneBaloon::Bind(platform::Binder& b) {
    b.Ref("baloon", baloon);
    b.Ref("text", text);
}

// The body has no size until Sequence grows it.
void PhoneBaloon::Awake() {
    if (baloon) baloon->SetSizeDelta({0, 0});
}

void PhoneBaloon::Show(const std::string& value, const platform::Color& textColor) {
    anim = true;
    if (text) text->SetColor(textColor);
    StartRoutine(Sequence(value));
}

// Takes the string by value because the routine outlives the call to Show and needs its own copy.
platform::Routine PhoneBaloon::Sequence(std::string value) {
    for (int f = 0; f < GrowFrames; ++f) {
        const float c = EaseOut(static_cast<float>(f) / GrowFrames);
        if (baloon) baloon->SetSizeDelta({BodyWidth * c, BodyHeight * c});
        co_await platform::NextFrame{};
    }
    // Typed one text unit a frame, never cutting a character in two.
    const size_t units = platform::Utf16::Length(value);
    // Starts at 1, so each frame adds something; an empty message skips typing and ends right
    // after the growth.
    for (size_t shown = 1; shown <= units; ++shown) {
        if (text) text->SetText(std::string(platform::Utf16::Prefix(value, shown)));
        co_await platform::NextFrame{};
    }
    anim = false;
}

void PhoneBaloon::MoveUp(Remover remover) {
    anim = true;
    StartRoutine(MoveUpRoutine(std::move(remover)));
}

platform::Routine PhoneBaloon::MoveUpRoutine(Remover remover) {
    platform::RectTransform* rect = platform::RectTransform::Of(Owner());
    const platform::Vector2 from = rect ? rect->AnchoredPosition() : platform::Vector2{};
    for (int f = 0; f < MoveFrames; ++f) {
        const float c = std::clamp(EaseOut(static_cast<float>(f) / MoveFrames), 0.0f, 1.0f);
        if (rect) rect->SetAnchoredPosition({from.x, from.y + MoveStep * c});
        co_await platform::NextFrame{};
    }
    anim = false;
    // A new balloon at y = 70 goes to about 200, 330 and 460. Easing stops just short of each full
    // step, so the third move ends slightly under 460 and the fourth, near 590, removes it.
    if (rect && rect->AnchoredPosition().y > TopLimit) Dismiss(remover);
}

void PhoneBaloon::Dismiss(const Remover& remover) {
    // With the references cleared, a growing or typing step that still runs finds nothing to write
    // to.
    baloon = nullptr;
    text = nullptr;
    platform::SceneObject::Destroy(Owner());
    if (remover) remover(this);
}

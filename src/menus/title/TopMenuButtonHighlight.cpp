/*
 * Polls the event system's selection every frame and turns a change into up to two routines, one
 * for the object gained and one for the object lost. Update compares the current selection with
 * the one kept from the frame before; each Fade then runs on its own, with its own colour copy.
 */
#include "menus/title/TopMenuButtonHighlight.h"

#include "platform/assets/Binder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

void TopMenuButtonHighlight::Bind(platform::Binder& b) {
    b.Value("frame", frame);
    b.OptionalRef("exceptionButton", exceptionButton);
}

void TopMenuButtonHighlight::Update() {
    const platform::EventSystem* events = platform::EventSystem::Current();
    buttonCur = events ? events->CurrentSelectedGameObject() : nullptr;
    // The first selection becomes its own predecessor, so the comparison below finds no change.
    if (first) {
        buttonBuf = buttonCur;
        first = false;
    }
    platform::SceneObject* cur = buttonCur.Get();
    platform::SceneObject* buf = buttonBuf.Get();
    if (cur != buf) {
        if (cur) platform::Log::Info("TopMenu : " + cur->Name());
        const platform::SceneObject* exception = exceptionButton.Get();
        if (cur && cur != exception) {
            if (auto* button = cur->GetComponent<platform::Selectable>())
                StartRoutine(Fade(platform::Ref<platform::Selectable>(button), true));
        }
        if (buf && buf != exception) {
            if (auto* button = buf->GetComponent<platform::Selectable>())
                StartRoutine(Fade(platform::Ref<platform::Selectable>(button), false));
        }
    }
    buttonBuf = buttonCur;
}

platform::Routine TopMenuButtonHighlight::Fade(platform::Ref<platform::Selectable> button,
                                               bool in) {
    // The button must still exist here; only the loop below checks for its loss.
    platform::ColorBlock colors = button->Colors();
    // A reference into the local copy: changing alpha reaches the button only through SetColors.
    float& alpha = in ? colors.highlightedColor.a : colors.normalColor.a;
    alpha = in ? 0.0f : 1.0f;
    button->SetColors(colors);
    const float frames = static_cast<float>(frame);
    float time = 0;
    co_await platform::NextFrame{};
    while (time < frames) {
        time += 1;
        // With frame = 15 the first step writes 1/15 fading in or 14/15 fading out, and the
        // fifteenth exactly 1 or 0.
        alpha = in ? time / frames : 1 - time / frames;
        platform::Selectable* target = button.Get();
        if (!target) co_return;
        target->SetColors(colors);
        co_await platform::NextFrame{};
    }
}

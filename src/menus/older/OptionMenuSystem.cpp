/*
 * Shows and hides the page, swaps the explanation for the row index it is given, and forwards the
 * transparency gauge to the text window. That link is made in Start, so gauge changes before then
 * do not reach the window.
 */
#include "menus/older/OptionMenuSystem.h"

#include "menus/older/OptionMenuItemBoolean.h"
#include "menus/older/OptionMenuItemInteger.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "presentation/TextWindow2.h"

void OptionMenuSystem::Bind(platform::Binder& b) {
    b.OptionalRef("skipMode", skipMode);
    b.OptionalRef("readColor", readColor);
    b.OptionalRef("skipSpeed", skipSpeed);
    b.OptionalRef("autoSpeed", autoSpeed);
    b.OptionalRef("textSpeed", textSpeed);
    b.OptionalRef("windowAlpha", windowAlpha);
    b.OptionalRef("text", text);
    b.OptionalRef("textWindow", textWindow);
    b.OptionalRef("eventSystem", eventSystem);
    b.Value("explanations", explanations);
    b.Method("Show", [this] { Show(); });
    b.Method("Dismiss", [this] { Dismiss(); });
    b.Method<int>("OnSelect", [this](int i) { OnSelect(i); });
}

void OptionMenuSystem::Start() {
    if (windowAlpha) {
        windowAlpha->OnValueChanged.push_back([this](int v) {
            // The gauge counts transparency, the window opacity, hence the inversion: 0 gives
            // alpha 10 and 7 gives 3. The window is tested on each change, not at registration.
            if (textWindow) textWindow->SetAlpha(10 - v);
        });
    }
}

void OptionMenuSystem::Show() {
    Owner()->SetActive(true);
    if (skipMode) skipMode->SelectThis();
}

void OptionMenuSystem::Dismiss() {
    Owner()->SetActive(false);
}

void OptionMenuSystem::OnSelect(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge index. An index outside
    // the list keeps the previous explanation.
    if (text && index >= 0 && static_cast<size_t>(index) < explanations.size())
        text->SetText(explanations[static_cast<size_t>(index)]);
}

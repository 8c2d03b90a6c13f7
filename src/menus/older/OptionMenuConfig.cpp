/*
 * Switches the page's object on with its text blanked, or off again, both also reachable by name
 * through the binder.
 */
#include "menus/older/OptionMenuConfig.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void OptionMenuConfig::Bind(platform::Binder& b) {
    b.OptionalRef("text", text);
    b.Method("Show", [this] { Show(); });
    b.Method("Dismiss", [this] { Dismiss(); });
}

void OptionMenuConfig::Show() {
    Owner()->SetActive(true);
    // Bound as optional, so a page without a text still opens.
    if (text) text->SetText("");
}

void OptionMenuConfig::Dismiss() {
    Owner()->SetActive(false);
}

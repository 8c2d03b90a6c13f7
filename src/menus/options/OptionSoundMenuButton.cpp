/*
 * Binds the two references of a column under their own field names.
 */
#include "menus/options/OptionSoundMenuButton.h"

#include "platform/assets/Binder.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

void OptionSoundMenuButton::Bind(platform::Binder& b) {
    b.Ref("button", button);
    b.Ref("valueText", valueText);
}

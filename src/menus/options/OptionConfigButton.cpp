/*
 * Fills the row's image reference from the binder by name.
 */
#include "menus/options/OptionConfigButton.h"

#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"

void OptionConfigButton::Bind(platform::Binder& b) {
    b.Ref("buttonImage", buttonImage);
}

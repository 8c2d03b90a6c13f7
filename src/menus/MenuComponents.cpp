#include "menus/MenuComponents.h"

#include "menus/dialogs/CommonDialog.h"
#include "platform/assets/ComponentRegistry.h"

void MenuComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<CommonDialog>("CommonDialog");
}

/*
 * Registers the name entry's screen and its dialog under the string names the component registry
 * knows them by.
 */
#include "nameentry/NameEntryComponents.h"

#include "nameentry/InputNameDialog.h"
#include "nameentry/InputNameMenu.h"
#include "platform/assets/ComponentRegistry.h"

void NameEntryComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<InputNameMenu>("InputNameMenu");
    R::Register<InputNameDialog>("InputNameDialog");
}

#include "menus/MenuComponents.h"

#include "menus/host/MenuManager.h"
#include "menus/dialogs/CommonDialog.h"
#include "menus/dialogs/SmpDialog.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/dialogs/SmpDialogMotion.h"
#include "platform/assets/ComponentRegistry.h"

void MenuComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<MenuManager>("MenuManager");
    R::Register<CommonDialog>("CommonDialog");
    R::Register<SmpDialog>("SmpDialog");
    R::Register<SmpDialogController>("SmpDialogController");
    R::Register<SmpDialogMotion>("SmpDialogMotion");
}

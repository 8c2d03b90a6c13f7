/*
 * Registers itself when created; the destructor clears the pointer only if no later instance has
 * replaced it.
 */
#include "menus/dialogs/SmpLoadingDialog.h"

#include "menus/dialogs/SmpLoadingDialogManager.h"
#include "platform/assets/Binder.h"

SmpLoadingDialog::SmpLoadingDialog() {
    instance = this;
}

SmpLoadingDialog::~SmpLoadingDialog() {
    if (instance == this) instance = nullptr;
}

void SmpLoadingDialog::Bind(platform::Binder& b) {
    b.Ref("manager", manager);
}

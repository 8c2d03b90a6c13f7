/*
 * Registers the newest instance; destroying an older one leaves the newer registered.
 */
#include "menus/dialogs/SmpDialog.h"

#include "platform/assets/Binder.h"

SmpDialog::SmpDialog() {
    instance = this;
}

SmpDialog::~SmpDialog() {
    if (instance == this) instance = nullptr;
}

void SmpDialog::Bind(platform::Binder& b) {
    b.Value("dialog", dialog);
}

#pragma once

#include "platform/assets/Template.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
}

// Holds the template of the phone-style dialog for the screens that ask through it. The last
// one created is the one in use.
class SmpDialog final : public platform::Component {
public:
    SmpDialog();
    ~SmpDialog() override;

    static SmpDialog* Instance() { return instance; }

    // An object template whose root carries SmpDialogController.
    platform::Template dialog;

    void Bind(platform::Binder& b);

private:
    static inline SmpDialog* instance = nullptr;
};

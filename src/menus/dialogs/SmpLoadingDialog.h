#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
}

class SmpLoadingDialogManager;

// Holds the loading dialog's manager for the screens that download. The last one created is the
// one in use.
class SmpLoadingDialog final : public platform::Component {
public:
    SmpLoadingDialog();
    ~SmpLoadingDialog() override;

    static SmpLoadingDialog* Instance() { return instance; }

    platform::Ref<SmpLoadingDialogManager> manager;

    void Bind(platform::Binder& b);

private:
    static inline SmpLoadingDialog* instance = nullptr;
};

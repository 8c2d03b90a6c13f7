#pragma once

#include "menus/dialogs/CommonDialog.h"
#include "platform/core/Component.h"

// Carried by the backlog's rewind question: hands the answer to the backlog, which cannot name
// the dialog itself. It lives and goes with the dialog it sits on.
class BacklogDialogReply final : public platform::Component, public CommonDialog::IDialogResult {
public:
    void OnDialogResult(bool yes, int tag) override;
};

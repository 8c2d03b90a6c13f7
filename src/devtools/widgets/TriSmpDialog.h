#pragma once

#include <string>

#include "menus/dialogs/SmpDialogController.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// A test component: opens one phone-style dialog with test texts in the frame it starts and
// logs what the dialog reports.
class TriSmpDialog final : public platform::Component, public SmpDialogController::IListener {
public:
    static constexpr const char* Tag = "testTag";
    static constexpr const char* OptionText = "オプション！";

    platform::Template smpDialogPrefab;
    platform::Ref<platform::SceneObject> parent;
    std::string title = "タイトル";
    std::string summary = "本文";
    std::string yesText = "Yes";
    std::string noText = "No";

    void OnOpenSelectDialog(SmpDialogController* dialog) override;
    void OnCloseSelectDialog(SmpDialogController* dialog) override;
    // "selected -> No, nameTag -> testTag, Option -> オプション！".
    static std::string CloseLine(const SmpDialogController& dialog);
    SmpDialogController* Dialog() const { return dialog.Get(); }

    void Bind(platform::Binder& b);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool show = false;
    platform::Ref<SmpDialogController> dialog;
};

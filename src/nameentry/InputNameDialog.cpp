/*
 * Puts one yes/no question to the player and passes the answer to the menu that opened it.
 * ShowDialogText has to come first: it stores the menu and the kind of question and hooks up both
 * buttons. OnDecide and OnCancel then meet in Answer, which reports the result and destroys the
 * dialog's object.
 */
#include "nameentry/InputNameDialog.h"

#include <string>

#include "input/UiSelectHandler.h"
#include "nameentry/InputNameMenu.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

void InputNameDialog::Bind(platform::Binder& b) {
    b.Ref("summaryText", summaryText);
    b.Ref("yesButton", yesButton);
    b.Ref("noButton", noButton);
}

void InputNameDialog::ShowDialogText(InputNameMenu* menu, bool reset) {
    inputNameMenu = menu;
    defaultButton = reset;
    UiSelectHandler::ListenAdding(yesButton.Get(), this, yesButtonID, true);
    UiSelectHandler::ListenAdding(noButton.Get(), this, noButtonID, true);
    if (!summaryText) return;
    if (defaultButton) {
        summaryText->SetText("名前を「オルレン」に戻します。\nよろしいですか？");
    } else {
        summaryText->SetText("名前：" + (menu ? menu->InputText() : std::string()) + "\n" +
                             "これでよろしいですか？");
    }
}

void InputNameDialog::Start() {
    if (noButton) noButton->Select();
}

MenuSe InputNameDialog::OnChoice(int32_t /*arg*/) {
    return MenuSe::None;
}

MenuSe InputNameDialog::OnDecide(int32_t arg) {
    // A second press after the answer is dropped here, so the menu gets one result per dialog.
    if (answered) return MenuSe::None;
    const bool yes = arg == yesButtonID;
    Answer(yes);
    return yes ? MenuSe::Decide : MenuSe::Cancel;
}

MenuSe InputNameDialog::OnCancel(int32_t /*arg*/) {
    if (answered) return MenuSe::None;
    Answer(false);
    return MenuSe::Cancel;
}

void InputNameDialog::Answer(bool yes) {
    answered = true;
    // If the menu has gone in the meantime, the dialog just removes itself.
    if (InputNameMenu* menu = inputNameMenu.Get()) menu->GetDialogResult(defaultButton, yes);
    platform::SceneObject::Destroy(Owner());
}

#include "menus/dialogs/CommonDialog.h"

#include "input/MyInput.h"
#include "input/UiSelectHandler.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceMenuManager.h"

void CommonDialog::Bind(platform::Binder& b) {
    b.Ref("text", text);
    b.Ref("yesButton", yesButton);
    b.Ref("noButton", noButton);
    b.Value("changeContext", changeContext);
}

void CommonDialog::SetDialogData(IDialogResult* result, std::string_view message, int dialogTag,
                                 bool askYesNo) {
    receiver = result;
    tag = dialogTag;
    yesNo = askYesNo;
    if (text) text->SetText(std::string(message));
    if (yesButton) {
        if (auto* handler = yesButton->Owner()->GetComponent<UiSelectHandler>()) {
            handler->SetListener(this, Yes);
        }
    }
    if (noButton) {
        noButton->Owner()->SetActive(yesNo);
        if (auto* handler = noButton->Owner()->GetComponent<UiSelectHandler>()) {
            handler->SetListener(this, No);
        }
    }
    MyInput::ChangeContext(MyInput::Context::Menu);
    platform::Selectable* first = yesNo ? noButton.Get() : yesButton.Get();
    if (first) {
        ownSelection = true;
        first->Select();
    }
}

MenuSe CommonDialog::OnChoice(int32_t /*arg*/) {
    if (ownSelection) {
        ownSelection = false;
        return MenuSe::None;
    }
    return MenuSe::Input;
}

MenuSe CommonDialog::OnDecide(int32_t arg) {
    if (decided) return MenuSe::None;
    const bool yes = arg == Yes;
    Close(yes);
    return yes ? MenuSe::Decide : MenuSe::Cancel;
}

MenuSe CommonDialog::OnCancel(int32_t /*arg*/) {
    if (decided) return MenuSe::None;
    Close(false);
    return MenuSe::Cancel;
}

void CommonDialog::Close(bool yes) {
    decided = true;
    ownSelection = false;
    if (IDialogResult* r = receiver.Get()) r->OnDialogResult(yes, tag);
    platform::SceneObject::Destroy(Owner());
}

void CommonDialog::OnDestroy() {
    if (changeContext && !ChoiceMenuManager::selectWait) {
        MyInput::ChangeContext(MyInput::Context::Adv);
    }
}

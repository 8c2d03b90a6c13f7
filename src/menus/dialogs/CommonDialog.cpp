#include "menus/dialogs/CommonDialog.h"

#include <string>

#include "input/MyInput.h"
#include "input/UiSelectHandler.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceMenuManager.h"

void CommonDialog::Bind(platform::Binder& b) {
    b.Ref("summaryText", summaryText);
    b.Ref("yesButton", yesButton);
    b.Ref("noButton", noButton);
    b.Value("changeContext", changeContext);
}

void CommonDialog::Awake() {
    // Bound as soon as the dialog exists, so that one tap decides.
    UiSelectHandler::Listen(yesButton.Get(), this, yesButtonID, true);
    UiSelectHandler::Listen(noButton.Get(), this, noButtonID, true);
    if (platform::RectTransform* yes =
            yesButton ? platform::RectTransform::Of(yesButton->Owner()) : nullptr) {
        yesX = yes->AnchoredPosition().x;
    }
}

void CommonDialog::SetDialogData(IDialogResult* result, std::string_view text, int index,
                                 bool askYesNo) {
    callback = result;
    selectID = index;
    yesNo = askYesNo;
    if (summaryText) summaryText->SetText(std::string(text));
    if (noButton) noButton->Owner()->SetActive(yesNo);
    // A lone OK stands in the middle, under the text.
    if (platform::RectTransform* yes =
            yesButton ? platform::RectTransform::Of(yesButton->Owner()) : nullptr) {
        yes->SetAnchoredPosition({yesNo ? yesX : 0.0f, yes->AnchoredPosition().y});
    }
    // The dialog is driven through the menu input while it is up.
    MyInput::ChangeContext(MyInput::Context::Menu);
    if (platform::Selectable* first = yesNo ? noButton.Get() : yesButton.Get()) first->Select();
}

MenuSe CommonDialog::OnChoice(int32_t /*arg*/) {
    return MenuSe::Input;
}

MenuSe CommonDialog::OnDecide(int32_t arg) {
    if (decided) return MenuSe::None;
    const bool yes = arg == yesButtonID;
    Answer(yes);
    return yes ? MenuSe::Decide : MenuSe::Cancel;
}

MenuSe CommonDialog::OnCancel(int32_t /*arg*/) {
    if (decided) return MenuSe::None;
    Answer(false);
    return MenuSe::Cancel;
}

void CommonDialog::Answer(bool yes) {
    // One answer: a second decide or cancel before the dialog is gone would act twice.
    decided = true;
    if (IDialogResult* r = callback.Get()) r->OnDialogResult(yes, selectID);
    platform::SceneObject::Destroy(Owner());
}

void CommonDialog::OnDestroy() {
    if (changeContext && !ChoiceMenuManager::selectWait) {
        MyInput::ChangeContext(MyInput::Context::Adv);
    }
}

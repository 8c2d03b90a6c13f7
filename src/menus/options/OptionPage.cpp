/*
 * Gives the option pages their shared start, cancel and phone-layout behaviour, with the row to
 * select supplied by each page's own FirstRow.
 */
#include "menus/options/OptionPage.h"

#include "menus/options/OptionMenu.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"

void OptionPage::InitSelected() {
    if (platform::Selectable* first = FirstRow()) first->Select();
}

MenuSe OptionPage::OnDecide(int32_t) {
    return MenuSe::None;
}

MenuSe OptionPage::OnCancel(int32_t) {
    return OptionMenu::ReturnRule();
}

void OptionPage::BindPage(platform::Binder& b) {
    b.OptionalRef("operationExplanation", operationExplanation);
}

void OptionPage::UsePhoneLayout() {
    smartPhone = true;
    // The hint is bound as optional, so a page without one still takes the phone layout.
    if (operationExplanation) operationExplanation->SetActive(false);
}

void OptionPage::Start() {
    InitSelected();
}

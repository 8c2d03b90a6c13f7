/*
 * Runs one dialog from its texts to its destruction. SetDialogText comes first, because it decides
 * which button groups are active and so whether OpenDialog sounds. A button stores its answer in
 * selected and calls CloseDialog, which disables the buttons, starts the hiding motion and lets a
 * routine report and destroy the object later. The opened and closing flags are never reset, so an
 * instance opens and closes once.
 */
#include "menus/dialogs/SmpDialogController.h"

#include <utility>

#include "content/StoryTrace.h"
#include "input/MenuSe.h"
#include "menus/dialogs/SmpDialogMotion.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Binder.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A hidden object keeps its former text, since the text is written only when it is shown.
void Show(platform::SceneObject* object, platform::Text* text, const std::string& value,
          bool shown) {
    if (object) object->SetActive(shown);
    if (shown && text) text->SetText(value);
}

}  // namespace

void SmpDialogController::SetDialogText(platform::Ref<IListener> listenerValue, std::string tag,
                                        const std::string& title, const std::string& summary,
                                        const std::string& yesText, const std::string& noText) {
    listener = std::move(listenerValue);
    nameTag = std::move(tag);
    Show(titleObj, titleText, title, !title.empty());
    Show(summaryObj, summaryText, summary, !summary.empty());
    // yesText decides whether there are buttons at all: "OK" with an empty noText shows the single
    // group, "Yes" with "No" the double one, and noText alone shows neither.
    const bool single = !yesText.empty() && noText.empty();
    const bool both = !yesText.empty() && !noText.empty();
    Show(singleButtonObj, singleButtonText, yesText, single);
    if (doubleButtonObj) doubleButtonObj->SetActive(both);
    if (both) {
        if (yesButtonText) yesButtonText->SetText(yesText);
        if (noButtonText) noButtonText->SetText(noText);
    }
}

bool SmpDialogController::HasButtons() const {
    return (singleButtonObj && singleButtonObj->ActiveSelf()) ||
           (doubleButtonObj && doubleButtonObj->ActiveSelf());
}

void SmpDialogController::ShowMotion() {
    // Judged by the groups' active flags, so a status message without buttons opens silently.
    if (HasButtons()) MenuManager::PlayMenuSe(MenuSe::Confirm);
    if (dialogMotion) dialogMotion->ShowMotion();
}

void SmpDialogController::HideMotion() {
    if (dialogMotion) dialogMotion->HideMotion();
}

void SmpDialogController::OpenDialog() {
    if (opened) return;
    opened = true;
    if (StoryTrace::Enabled()) StoryTrace::Write("smpdialog open " + nameTag);
    ShowMotion();
    StartRoutine(ReportOpen());
}

platform::Routine SmpDialogController::ReportOpen() {
    co_await platform::Frames{ReportFrames};
    // The listener is fetched after the wait, and a null one is skipped.
    if (auto* l = listener.Get()) l->OnOpenSelectDialog(this);
}

void SmpDialogController::DisableButton(platform::SceneObject* group, int child) {
    // A group with one child has only child 0, so asking for child 1 ends here. A child lacking
    // either the button or the image is left untouched.
    if (!group || group->ChildCount() <= child) return;
    platform::SceneObject* o = group->GetChild(child);
    auto* button = o->GetComponent<platform::Button>();
    auto* image = o->GetComponent<platform::Image>();
    if (!button || !image) return;
    button->SetEnabled(false);
    image->SetEnabled(false);
}

void SmpDialogController::CloseDialog() {
    if (closing) return;
    // Set before anything else: both button handlers test it, so the first answer stands while the
    // dialog is still visible.
    closing = true;
    DisableButton(singleButtonObj, 0);
    DisableButton(doubleButtonObj, 0);
    DisableButton(doubleButtonObj, 1);
    if (StoryTrace::Enabled()) {
        // Closing without a press leaves selected at its initial YesOrOK, and the trace then says
        // so too.
        StoryTrace::Write("smpdialog close " + nameTag +
                          (selected == Select::No ? " No" : " YesOrOK"));
    }
    HideMotion();
    StartRoutine(ReportClose());
}

platform::Routine SmpDialogController::ReportClose() {
    co_await platform::Frames{ReportFrames};
    // The report precedes the destruction so that the listener can still read the answer and the
    // option from the dialog.
    if (auto* l = listener.Get()) l->OnCloseSelectDialog(this);
    platform::SceneObject::Destroy(Owner());
}

void SmpDialogController::OnYesButton() {
    if (closing) return;
    MenuManager::PlayMenuSe(MenuSe::Decide);
    // Must be stored before CloseDialog, whose trace already reads it.
    selected = Select::YesOrOK;
    CloseDialog();
}

void SmpDialogController::OnNoButton() {
    if (closing) return;
    MenuManager::PlayMenuSe(MenuSe::Cancel);
    selected = Select::No;
    CloseDialog();
}

void SmpDialogController::Bind(platform::Binder& b) {
    // Only the motion is a plain Ref. Title, summary and button groups may be absent from a
    // template, which is why the methods above test each pointer before using it.
    b.Ref("dialogMotion", dialogMotion);
    b.OptionalRef("titleObj", titleObj);
    b.OptionalRef("titleText", titleText);
    b.OptionalRef("summaryObj", summaryObj);
    b.OptionalRef("summaryText", summaryText);
    b.OptionalRef("singleButtonObj", singleButtonObj);
    b.OptionalRef("singleButtonText", singleButtonText);
    b.OptionalRef("doubleButtonObj", doubleButtonObj);
    b.OptionalRef("yesButtonText", yesButtonText);
    b.OptionalRef("noButtonText", noButtonText);
    b.Method("OpenDialog", [this] { OpenDialog(); });
    b.Method("CloseDialog", [this] { CloseDialog(); });
    b.Method("OnYesButton", [this] { OnYesButton(); });
    b.Method("OnNoButton", [this] { OnNoButton(); });
}

/*
 * Asks one yes-or-no question for the save or the load screen and passes the answer back. The
 * screen calls its SetDialogData overload after creating the dialog, which stores the screen and
 * slot and hands over to Prepare for the buttons and text. A decision or a cancel goes to Answer,
 * which destroys the dialog and calls the screen's GetDialogResult. The result travels back as the
 * sound to play.
 */
#include "menus/saveload/SaveLoadDialog.h"

#include <array>
#include <string>

#include "content/StoryTrace.h"
#include "input/NavigationUtil.h"
#include "input/UiSelectHandler.h"
#include "menus/saveload/LoadMenu.h"
#include "menus/saveload/SaveMenu.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

void SaveLoadDialog::Bind(platform::Binder& b) {
    b.Ref("summaryText", summaryText);
    b.Ref("yesButton", yesButton);
    b.Ref("noButton", noButton);
}

void SaveLoadDialog::SetDialogData(SaveMenu* screen, int32_t index) {
    saveMenu = screen;
    Prepare(saveText, index);
}

void SaveLoadDialog::SetDialogData(LoadMenu* screen, int32_t index) {
    loadMenu = screen;
    Prepare(loadText, index);
}

void SaveLoadDialog::Prepare(std::string_view question, int32_t index) {
    selectID = index;
    UiSelectHandler::ListenAdding(yesButton.Get(), this, yesButtonID, true);
    UiSelectHandler::ListenAdding(noButton.Get(), this, noButtonID, true);
    const std::array<platform::Selectable*, 2> buttons{yesButton.Get(), noButton.Get()};
    if (buttons[0] && buttons[1]) NavigationUtil::SetupHorizontal(buttons);
    if (summaryText) summaryText->SetText(std::string(question));
    if (StoryTrace::Enabled())
        StoryTrace::Write("slots dialog " + std::to_string(index) + " " +
                          StoryTrace::OneLine(question));
    // No is selected last, once the listeners and the navigation are in place.
    if (noButton) noButton->Select();
}

MenuSe SaveLoadDialog::OnChoice(int32_t /*arg*/) {
    return MenuSe::None;
}

MenuSe SaveLoadDialog::OnDecide(int32_t arg) {
    // A further press after the answer is silent and does not reach the screen again.
    if (answered) return MenuSe::None;
    const bool yes = arg == yesButtonID;
    // The answer is given before the sound is chosen, because a yes may be refused: then taken is
    // false and NG sounds.
    const bool taken = Answer(yes);
    if (!yes) return MenuSe::Cancel;
    return taken ? MenuSe::Decide : MenuSe::NG;
}

MenuSe SaveLoadDialog::OnCancel(int32_t /*arg*/) {
    if (answered) return MenuSe::None;
    Answer(false);
    return MenuSe::Cancel;
}

bool SaveLoadDialog::Answer(bool yes) {
    // Set before the screen is called, so input arriving during its answer is ignored.
    answered = true;
    if (StoryTrace::Enabled())
        StoryTrace::Write(std::string("slots dialog ") + (yes ? "yes" : "no"));
    // The dialog goes first: the screen may select a slot, or close, in its answer.
    platform::SceneObject::Destroy(Owner());
    bool taken = true;
    // Each SetDialogData overload sets one of the two screens, and a null one is skipped. The call
    // stands before "&& taken", so it is made whatever taken holds.
    if (SaveMenu* screen = saveMenu.Get()) taken = screen->GetDialogResult(yes, selectID) && taken;
    if (LoadMenu* screen = loadMenu.Get()) taken = screen->GetDialogResult(yes, selectID) && taken;
    return taken;
}

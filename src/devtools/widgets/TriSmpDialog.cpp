/*
 * Opens one dialog from a template and logs its answers, with this component as the listener.
 * Start only raises the show flag, and the next LateUpdate makes the dialog, fills it and opens
 * it. The dialog then calls back on opening and on closing, and CloseLine builds the closing text.
 */
#include "devtools/widgets/TriSmpDialog.h"

#include "platform/assets/Binder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void TriSmpDialog::Bind(platform::Binder& b) {
    b.Value("smpDialogPrefab", smpDialogPrefab);
    b.OptionalRef("parent", parent);
    b.Value("title", title);
    b.Value("summary", summary);
    b.Value("yesText", yesText);
    b.Value("noText", noText);
}

void TriSmpDialog::Start() {
    show = true;
}

void TriSmpDialog::LateUpdate() {
    if (!show) return;
    // The flag falls before the dialog is made, so a template without the controller logs its
    // error once, not in every frame.
    show = false;
    SmpDialogController* d = smpDialogPrefab.Instantiate<SmpDialogController>(parent.Get());
    if (!d) {
        platform::Log::Error("TriSmpDialog: the dialog template holds no SmpDialogController");
        return;
    }
    dialog = d;
    d->SetOption(OptionText);
    d->SetDialogText(platform::Ref<SmpDialogController::IListener>(this), Tag, title, summary,
                     yesText, noText);
    d->OpenDialog();
}

void TriSmpDialog::OnOpenSelectDialog(SmpDialogController* d) {
    platform::Log::Info("nameTag -> " + d->NameTag());
}

std::string TriSmpDialog::CloseLine(const SmpDialogController& d) {
    const char* selected = d.Selected() == SmpDialogController::Select::YesOrOK ? "YesOrOK" : "No";
    return std::string("selected -> ") + selected + ", nameTag -> " + d.NameTag() + ", Option -> " +
           d.Option();
}

void TriSmpDialog::OnCloseSelectDialog(SmpDialogController* d) {
    platform::Log::Info(CloseLine(*d));
}

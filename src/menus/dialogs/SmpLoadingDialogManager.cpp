/*
 * Passes a download's progress to one live loading dialog through the reference go, which
 * SetDownLoadSize fills and CloseDialog clears. While go is empty, the calls that forward to the
 * dialog do nothing, so callers can send progress without checking first.
 */
#include "menus/dialogs/SmpLoadingDialogManager.h"

#include "content/Util.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void SmpLoadingDialogManager::Bind(platform::Binder& b) {
    b.Value("dialogManagerTemplate", dialogManagerTemplate);
}

void SmpLoadingDialogManager::SetDownLoadSize(
    platform::SceneObject* parent, int64_t total,
    platform::Ref<SmpLoadingDialogController::IListener> listener) {
    if (!go) {
        const platform::Template source = dialogManagerTemplate
                                              ? dialogManagerTemplate
                                              : platform::Template::Load("SmpLoadingDialog");
        SmpLoadingDialogController* dialog = source.Instantiate<SmpLoadingDialogController>(parent);
        if (!dialog) {
            Util::LogErr("The loading dialog cannot be made from its template");
            return;
        }
        // Stays hidden until ShowDialog. The listener has to be in place by then, because showing
        // the dialog tells it.
        dialog->Owner()->SetActive(false);
        dialog->SetListener(std::move(listener));
        go = dialog;
    }
    // Also reached when a dialog is already live: a retry gets the new total, but the listener
    // passed with it is dropped and the first one stays.
    go->SetMaxDownLoadSize(total);
}

void SmpLoadingDialogManager::ShowDialog(const std::string& nameTag) {
    if (SmpLoadingDialogController* d = go.Get()) d->ShowDialog(nameTag);
}

void SmpLoadingDialogManager::DownloadSizeUpdate(int64_t now) {
    if (SmpLoadingDialogController* d = go.Get()) d->DownloadStatusUpdate(now);
}

void SmpLoadingDialogManager::DownloadSizeReset() {
    if (SmpLoadingDialogController* d = go.Get()) d->DownloadStatusReset();
}

void SmpLoadingDialogManager::DownloadSizeUpdateStop() {
    if (SmpLoadingDialogController* d = go.Get()) d->DownLoadStop();
}

void SmpLoadingDialogManager::SetOption(const std::string& text) {
    if (SmpLoadingDialogController* d = go.Get()) d->SetOption(text);
}

void SmpLoadingDialogManager::SetOptions(const std::vector<std::string>& list) {
    if (SmpLoadingDialogController* d = go.Get()) d->options = list;
}

void SmpLoadingDialogManager::CloseDialog() {
    SmpLoadingDialogController* d = go.Get();
    // Cleared before the destroy call, which tells the listener: one that asks ExitObj from that
    // callback already gets false.
    go = nullptr;
    if (d) d->DestroyDialog();
}

bool SmpLoadingDialogManager::SetActive() const {
    const SmpLoadingDialogController* d = go.Get();
    return d && d->Owner()->ActiveSelf();
}

/*
 * Runs the checks before a story start as a chain of dialogs and callbacks rather than one
 * blocking call. CheckAssets answers true, or opens a dialog and answers false; the dialog's open
 * event starts the work, the result closes it, and the close event picks the next step. Finished
 * steps call OnGameMenuDecide, where the menu asks CheckAssets again and gets further along the
 * chain. Between steps the state lives in nowDialog, skipOffline, refetchList and the dialogs'
 * option texts. Results arrive only while this controller is the manager's listener.
 */
#include "menus/GameMenuController.h"

#include <charconv>

#include "content/AssetBundleManager.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "menus/dialogs/SmpDialog.h"
#include "menus/dialogs/SmpLoadingDialog.h"
#include "menus/dialogs/SmpLoadingDialogManager.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"

namespace {

constexpr int32_t Tag(GameMenuController::Dialog d) {
    return static_cast<int32_t>(d);
}

std::string JoinGroups(const std::vector<std::string>& groups) {
    std::string out;
    for (const std::string& g : groups)
        out += (out.empty() ? "" : ",") + g;
    return out;
}

// Null both when there is no holder and when the holder has no manager, so callers need a single
// test.
SmpLoadingDialogManager* LoadingManager() {
    SmpLoadingDialog* holder = SmpLoadingDialog::Instance();
    return holder ? holder->manager.Get() : nullptr;
}

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("download " + line);
}

}  // namespace

AssetBundleManager* GameMenuController::Manager() {
    return AssetBundleManager::instance.Get();
}

// The whole text has to be a number: "12" gives 12, while "12a" gives -1 because parsing stops
// before the end. No Dialog value is -1, so such a dialog falls through the handlers below.
int32_t GameMenuController::TagOf(const SmpDialogController* dialog) {
    if (!dialog) return -1;
    const std::string& text = dialog->NameTag();
    int32_t tag = -1;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), tag);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? tag : -1;
}

void GameMenuController::OnEnable() {
    Initialize();
}

void GameMenuController::OnDisable() {
    Release();
}

void GameMenuController::Initialize() {
    if (AssetBundleManager* m = Manager()) m->SetListener(this);
}

void GameMenuController::Release() {
    AssetBundleManager* m = Manager();
    // Lets go only of its own registration: if another menu has become the listener in the
    // meantime, clearing it here would cut that menu off from its results.
    if (m && m->Listener() == this) m->SetListener(nullptr);
}

bool GameMenuController::CheckAssets(bool ch2OrLater) {
    if (!ch2OrLater) return true;
    // Set by OnDownloadListResult after a failed list request; from then on the server is not
    // asked again.
    if (skipOffline) {
        Trace("offline");
        return true;
    }
    AssetBundleManager* manager = Manager();
    const std::string group = CP2_OR_LATER_ASSET_BUNDLE_GROUP;
    // Content that downloads nothing has nothing to check.
    if (!manager || !manager->assetBundleListInfos.contains(group)) return true;
    // Registers again in case another listener has taken the place since OnEnable; the steps below
    // wait for reports that would otherwise go elsewhere.
    Initialize();
    if (!manager->CheckList() || refetchList) {
        SmpDialogController* dialog = ShowDialogStatusReport(ConnectingText, Dialog::GetDLList);
        nowDialog = dialog;
        // The option carries the group to OnOpenSelectDialog. Later the same field is overwritten
        // with "True" or "False" as the result.
        if (dialog) dialog->SetOption(group);
        return false;
    }
    // True on the repeat after the CheckCRC dialog. Missing archives are looked for before the
    // size, because a size of 0 answers true and would let the start go ahead without them.
    if (manager->CheckedAssetBundleCRC(group)) {
        if (const auto missing = manager->MissingUnlisted({group}); !missing.empty()) {
            // Starting would leave the story without these archives: ask again for the list.
            Trace("missing " + JoinGroups(missing));
            // Stays set through the retry dialog, so that the repeated decision takes the list
            // branch above even if CheckList is content.
            refetchList = true;
            ShowDialogRetry(ListFailedText, Dialog::RetryDLList);
            return false;
        }
        const int64_t size = manager->GetDownloadSize(group);
        if (size <= 0) return true;
        ShowDialogReadyDownload(size, group);
        return false;
    }
    // First time round the archives are still unchecked. CheckRoutine closes this dialog through
    // nowDialog, and its close event repeats the decision.
    SmpDialogController* dialog = ShowDialogStatusReport(CheckingText, Dialog::CheckCRC);
    nowDialog = dialog;
    if (dialog) dialog->SetOption(group);
    return false;
}

// --- dialogs ---

SmpDialogController* GameMenuController::ShowDialog(int32_t tag, const std::string& title,
                                                    const std::string& summary,
                                                    const std::string& yesText,
                                                    const std::string& noText) {
    // A template set on the shared holder wins; otherwise it is loaded by name.
    const SmpDialog* holder = SmpDialog::Instance();
    const platform::Template source =
        holder && holder->dialog ? holder->dialog : platform::Template::Load("SmpDialog");
    SmpDialogController* dialog = source.Instantiate<SmpDialogController>(Owner());
    if (!dialog) {
        Util::LogErr("The phone-style dialog cannot be made from its template");
        return nullptr;
    }
    // The tag travels as text in the dialog's name tag, and TagOf turns it back into a number when
    // the dialog reports.
    dialog->SetDialogText(platform::Ref<SmpDialogController::IListener>(this), std::to_string(tag),
                          title, summary, yesText, noText);
    dialog->OpenDialog();
    // The dialog takes the menu's buttons; its first button is the one Ok presses.
    MyInput::ChangeContext(MyInput::Context::Menu);
    // At most one row is picked, the single button before the pair. A dialog with neither row
    // active gets no selection.
    platform::SceneObject* row = nullptr;
    if (dialog->singleButtonObj && dialog->singleButtonObj->ActiveSelf()) {
        row = dialog->singleButtonObj;
    } else if (dialog->doubleButtonObj && dialog->doubleButtonObj->ActiveSelf()) {
        row = dialog->doubleButtonObj;
    }
    if (row && row->ChildCount() > 0) {
        if (auto* first = row->GetChild(0)->GetComponent<platform::Selectable>()) first->Select();
    }
    return dialog;
}

SmpDialogController* GameMenuController::GMShowDialog(int32_t tag, const std::string& title,
                                                      const std::string& summary,
                                                      const std::string& yesText,
                                                      const std::string& noText) {
    // The shift keeps subclass tags clear of the base's 1 to 6: AssetLoadCheck's default error tag
    // 90 is written as "97" and handed back to the subclass as 90.
    return ShowDialog(tag + Tag(Dialog::Origin), title, summary, yesText, noText);
}

SmpDialogController* GameMenuController::ShowDialogStatusReport(const std::string& message,
                                                                Dialog tag) {
    // Without buttons the player cannot dismiss it, so each path that opens one has to close it
    // from code.
    return ShowDialog(Tag(tag), "", message, "", "");
}

SmpDialogController* GameMenuController::ShowDialogReadyDownload(int64_t size,
                                                                 const std::string& group) {
    Trace("prompt " + std::to_string(size));
    const std::string summary =
        std::string(ReadyText) + AssetBundleManager::ConvDownloadSizeFormat(size) + ReadyNote;
    SmpDialogController* dialog = ShowDialog(Tag(Dialog::ReadyDL), "", summary, "はい", "いいえ");
    // Kept for the close event, which passes it to StartDownload when the player says yes.
    if (dialog) dialog->SetOption(group);
    return dialog;
}

SmpDialogController* GameMenuController::ShowDialogRetry(const std::string& message, Dialog tag) {
    return ShowDialog(Tag(tag), "", message, "リトライ", "キャンセル");
}

bool GameMenuController::StartDownload(const std::string& group) {
    return StartDownload(std::vector<std::string>{group});
}

// Tells whether a download began. When the manager starts nothing, OnGameMenuDecide has already
// run inside this call and may have opened another dialog, so a caller should not repeat the
// decision itself.
bool GameMenuController::StartDownload(const std::vector<std::string>& groups) {
    AssetBundleManager* manager = Manager();
    if (!manager) return false;
    Initialize();
    const bool started = manager->StartDownloadAssetBundleGroup(groups);
    // Nothing to fetch after all: nothing will be reported, so decide again now.
    if (!started) OnGameMenuDecide();
    return started;
}

// The work begins once the dialog reports that it is open, not when it is requested, so there is a
// dialog for the result to close.
void GameMenuController::OnOpenSelectDialog(SmpDialogController* dialog) {
    const int32_t tag = TagOf(dialog);
    if (tag >= Tag(Dialog::Origin)) {
        OnGMOpenSelectDialog(tag - Tag(Dialog::Origin), dialog);
        return;
    }
    AssetBundleManager* manager = Manager();
    if (tag == Tag(Dialog::CheckCRC)) {
        StartRoutine(CheckRoutine(dialog->Option()));
    } else if (tag == Tag(Dialog::GetDLList)) {
        if (!manager) {
            // Closing with "False" leads to the retry dialog, or onward if skipOffline is set.
            dialog->SetOption("False");
            dialog->CloseDialog();
        } else if (refetchList) {
            // One request per flag: cleared here so that the next CheckAssets judges the new list.
            // If archives are still missing then, it sets the flag again.
            refetchList = false;
            manager->DownloadList({dialog->Option()});
        } else if (manager->CheckListAndDownload(dialog->Option())) {
            // The list came in the meantime: no request, so no result to wait for.
            dialog->SetOption("True");
            dialog->CloseDialog();
        }
    }
}

// Takes the group by value because the coroutine is suspended during the check; a reference to the
// dialog's option text could outlive the dialog.
platform::Routine GameMenuController::CheckRoutine(std::string group) {
    AssetBundleManager* manager = Manager();
    if (manager) {
        platform::Routine check = manager->UpdateAssetBundleCRCStatus(group, {});
        co_await std::move(check);
    }
    // Runs without a manager too, since the dialog has no button of its own. The reference is read
    // after the wait, as the dialog may be gone by then.
    if (SmpDialogController* dialog = nowDialog.Get()) dialog->CloseDialog();
}

void GameMenuController::OnCloseSelectDialog(SmpDialogController* dialog) {
    const int32_t tag = TagOf(dialog);
    const bool yes = dialog->Selected() == SmpDialogController::Select::YesOrOK;
    if (tag >= Tag(Dialog::Origin)) {
        OnGMCloseSelectDialog(tag - Tag(Dialog::Origin), dialog);
        return;
    }
    switch (static_cast<Dialog>(tag)) {
        case Dialog::GetDLList:
            // With skipOffline a failed list also goes on: the repeated CheckAssets then answers
            // true near its top.
            if (dialog->Option() == "True" || skipOffline) {
                OnGameMenuDecide();
            } else {
                ShowDialogRetry(ListFailedText, Dialog::RetryDLList);
            }
            break;
        case Dialog::RetryDLList:
            if (yes) {
                OnGameMenuDecide();
            } else {
                OnGMDownloadCancel();
            }
            break;
        case Dialog::CheckCRC:
            OnGameMenuDecide();
            break;
        case Dialog::ReadyDL:
            if (yes) {
                StartDownload(dialog->Option());
            } else {
                OnGMDownloadCancel();
            }
            break;
        case Dialog::RetryDL:
            if (yes) {
                // The loading dialog is still up from the failed attempt, so its progress is reset
                // before the groups are requested again.
                if (SmpLoadingDialogManager* loading = LoadingManager())
                    loading->DownloadSizeReset();
                // Uses the list of groups stored by OnDownloadAssetBundleResult, not the single
                // option text that ReadyDL uses.
                StartDownload(dialog->options);
            } else {
                // The cancel is not reported here: closing the loading dialog leads to
                // OnCloseLoadDialog, which calls OnGMDownloadCancel.
                CloseLoadingDialog(true);
            }
            break;
        case Dialog::SuccessDL:
            OnGameMenuDecide();
            break;
        default:
            break;
    }
}

// --- what the download manager reports ---

void GameMenuController::OnDownloadListStart(const Groups& productIDs) {
    platform::Log::Info("call OnDownloadListStart -> " + JoinGroups(productIDs));
}

void GameMenuController::OnDownloadListResult(bool success, const Groups& productIDs) {
    platform::Log::Info(std::string("call OnDownloadListResult -> ") +
                        (success ? "True" : "False") + ", " + JoinGroups(productIDs));
    if (!success) {
        AssetBundleManager* manager = Manager();
        // Offline play is allowed only if the archives of the requested groups exist on the
        // device; otherwise the flag is false and the close event offers a retry.
        skipOffline = manager && manager->CheckExistsAssetBundles(productIDs);
    }
    SmpDialogController* dialog = nowDialog.Get();
    if (!dialog) {
        // A list asked for by a download start: the menu decides again with it.
        OnGameMenuDecide();
        return;
    }
    // Replaces the group name with the verdict that the GetDLList case reads on close, so it has
    // to be set before closing.
    dialog->SetOption(success ? "True" : "False");
    dialog->CloseDialog();
}

void GameMenuController::OnDownloadAssetBundleStart(int64_t, int64_t downloadSize, int32_t,
                                                    int32_t) {
    ShowLoadingDialog(LoadDialog::Chapter, downloadSize);
}

void GameMenuController::OnDownloadAssetBundleProcess(int64_t downloadedSize, int64_t, int32_t,
                                                      int32_t) {
    UpdateLoadingDialog(downloadedSize);
}

void GameMenuController::OnDownloadAssetBundleSuccess(const std::string&) {}

void GameMenuController::OnDownloadAssetBundleResult(bool success, int64_t downloadedSize, int64_t,
                                                     int32_t, int32_t, const Groups& productIDs) {
    // Brings the display to the final amount for success and failure alike, before the dialog is
    // closed or frozen.
    UpdateLoadingDialog(downloadedSize);
    if (success) {
        platform::Log::Info("ダウンロード成功!");
        // Closing without the cancel mark makes OnCloseLoadDialog show the completion dialog; its
        // close then repeats the decision.
        CloseLoadingDialog(false);
        return;
    }
    SmpDialogController* retry = ShowDialogRetry(DownloadFailedText, Dialog::RetryDL);
    // Keeps the reported groups on the dialog itself, so a retry requests the same ones.
    if (retry) retry->options.insert(retry->options.end(), productIDs.begin(), productIDs.end());
    // The loading dialog stays under the retry dialog, still.
    if (SmpLoadingDialogManager* loading = LoadingManager()) loading->DownloadSizeUpdateStop();
}

// --- the loading dialog ---

void GameMenuController::ShowLoadingDialog(LoadDialog tag, int64_t total) {
    SmpLoadingDialogManager* loading = LoadingManager();
    if (!loading) {
        Util::LogErr("No loading dialog manager is there to show the download");
        return;
    }
    // The parent, total and listener are handed over before the dialog is shown, so it opens with
    // the right size and somewhere to report.
    loading->SetDownLoadSize(Owner(), total,
                             platform::Ref<SmpLoadingDialogController::IListener>(this));
    loading->ShowDialog(std::to_string(static_cast<int32_t>(tag)));
}

void GameMenuController::UpdateLoadingDialog(int64_t now) {
    if (SmpLoadingDialogManager* loading = LoadingManager()) loading->DownloadSizeUpdate(now);
}

void GameMenuController::CloseLoadingDialog(bool cancel) {
    SmpLoadingDialogManager* loading = LoadingManager();
    if (!loading) return;
    // Has to precede the close, because OnCloseLoadDialog tells a cancel from a finished download
    // by this option alone.
    if (cancel) loading->SetOption(SmpLoadingDialogController::CancelOption);
    loading->CloseDialog();
}

void GameMenuController::OnOpenLoadDialog(SmpLoadingDialogController*) {}

void GameMenuController::OnCloseLoadDialog(SmpLoadingDialogController* dialog) {
    // Only the chapter download's dialog, tag "1", is handled; others are ignored.
    if (dialog->NameTag() != std::to_string(static_cast<int32_t>(LoadDialog::Chapter))) return;
    if (dialog->Option() != SmpLoadingDialogController::CancelOption) {
        ShowDialog(Tag(Dialog::SuccessDL), "", DoneText, "OK", "");
    } else {
        OnGMDownloadCancel();
    }
}

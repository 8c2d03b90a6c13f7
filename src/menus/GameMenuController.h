#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/IDownloadAssetBundleListener.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/dialogs/SmpLoadingDialogController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AssetBundleManager;

// The base of every start menu that can start or load a story position (the title, the episode
// selection, the load menu). Before such a start it makes sure that the chapter-2-onward
// archives are on the device and current: it has the server's list fetched, the archives
// checked, asks before downloading, shows the download in the loading dialog and offers retries;
// with no server but every archive on the device it lets the player go on offline. When all is
// in place it calls OnGameMenuDecide, and the menu repeats the decision it had made.
//
// How a menu uses it:
//   - it is the download manager's listener while enabled (OnEnable / OnDisable here; a
//     subclass that overrides them calls these);
//   - before a start: if (!StartCheckAssets(ch2OrLater)) keep the decision and wait;
//   - OnGameMenuDecide: repeat the decision (StartCheckAssets is then normally true);
//   - OnGMDownloadCancel: the player declined, or cancelled a retry;
//   - its own dialogs: GMShowDialog(tag, ...) with OnGMOpenSelectDialog / OnGMCloseSelectDialog,
//     each 30 frames after the dialog opened or closed (its tag n is written as n + 7).
// Dialogs and the loading dialog are made under the menu's own object, so it must sit under a
// canvas.
class GameMenuController : public platform::Component,
                           public IDownloadAssetBundleListener,
                           public SmpDialogController::IListener,
                           public SmpLoadingDialogController::IListener {
public:
    // Tags of the status dialogs (the dialog's name tag as decimal text).
    enum class Dialog {
        None = 0,
        GetDLList = 1,
        RetryDLList = 2,
        CheckCRC = 3,
        ReadyDL = 4,
        RetryDL = 5,
        SuccessDL = 6,
        // A subclass's tag n is n + Origin.
        Origin = 7,
    };
    enum class LoadDialog { None = 0, Chapter = 1 };

    static constexpr const char* BOOT_ASSET_BUNDLE_GROUP = "boot";
    // The download group of chapter 2 onward.
    static constexpr const char* CP2_OR_LATER_ASSET_BUNDLE_GROUP = "velmora_pack";

    static constexpr const char* ConnectingText = "通信中…";
    static constexpr const char* CheckingText = "データ確認中…";
    static constexpr const char* ReadyText = "必要なデータのダウンロードを行います: 約";
    static constexpr const char* ReadyNote = "\n(Wi-Fi環境下でのダウンロードを推奨します)";
    static constexpr const char* ListFailedText = "通信に失敗しました";
    static constexpr const char* DownloadFailedText = "ダウンロードに失敗しました";
    static constexpr const char* DoneText = "ダウンロードが完了しました";

    // The status dialog waiting for a result.
    platform::Ref<SmpDialogController> nowDialog;
    // The server's list could not be had but every archive is on the device: play on without
    // checking (for the life of the menu).
    bool skipOffline = false;

    // Becomes / stops being the download manager's listener.
    void Initialize();
    void Release();
    // True: go ahead now. False: a dialog is open; wait for OnGameMenuDecide.
    bool StartCheckAssets(bool ch2OrLater) { return CheckAssets(ch2OrLater); }
    bool CheckAssets(bool ch2OrLater);
    // A dialog of the subclass's own, under tag + Origin.
    SmpDialogController* GMShowDialog(int32_t tag, const std::string& title,
                                      const std::string& summary, const std::string& yesText,
                                      const std::string& noText);
    void ReadyGameMenuController() { skipOffline = false; }

    // --- what the download manager reports ---
    void OnDownloadListStart(const Groups& productIDs) override;
    void OnDownloadListResult(bool success, const Groups& productIDs) override;
    void OnDownloadAssetBundleStart(int64_t downloadedSize, int64_t downloadSize,
                                    int32_t downloadedCount, int32_t downloadCount) override;
    void OnDownloadAssetBundleProcess(int64_t downloadedSize, int64_t downloadSize,
                                      int32_t downloadedCount, int32_t downloadCount) override;
    void OnDownloadAssetBundleSuccess(const std::string& assetBundleName) override;
    void OnDownloadAssetBundleResult(bool success, int64_t downloadedSize, int64_t downloadSize,
                                     int32_t downloadedCount, int32_t downloadCount,
                                     const Groups& productIDs) override;
    // --- what the dialogs report ---
    void OnOpenSelectDialog(SmpDialogController* dialog) override;
    void OnCloseSelectDialog(SmpDialogController* dialog) override;
    void OnOpenLoadDialog(SmpLoadingDialogController* dialog) override;
    void OnCloseLoadDialog(SmpLoadingDialogController* dialog) override;

protected:
    // Repeat the decision that was kept; nothing in the base.
    virtual void OnGameMenuDecide() {}
    // The download was declined or its retry cancelled; nothing in the base.
    virtual void OnGMDownloadCancel() {}
    virtual void OnGMOpenSelectDialog(int32_t /*tag*/, SmpDialogController* /*dialog*/) {}
    virtual void OnGMCloseSelectDialog(int32_t /*tag*/, SmpDialogController* /*dialog*/) {}

    void OnEnable() override;
    void OnDisable() override;

    // A phone-style dialog under this menu with this controller as its listener; no texts for
    // the buttons give none, a yes text alone one, both two. Its first button is selected.
    SmpDialogController* ShowDialog(int32_t tag, const std::string& title,
                                    const std::string& summary, const std::string& yesText,
                                    const std::string& noText);
    SmpDialogController* ShowDialogStatusReport(const std::string& message, Dialog tag);
    SmpDialogController* ShowDialogReadyDownload(int64_t size, const std::string& group);
    SmpDialogController* ShowDialogRetry(const std::string& message, Dialog tag);
    bool StartDownload(const std::string& group);
    bool StartDownload(const std::vector<std::string>& groups);
    void ShowLoadingDialog(LoadDialog tag, int64_t total);
    void UpdateLoadingDialog(int64_t now);
    void CloseLoadingDialog(bool cancel);

private:
    static AssetBundleManager* Manager();
    // Reads a dialog's name tag; -1 for one that is not a number.
    static int32_t TagOf(const SmpDialogController* dialog);
    platform::Routine CheckRoutine(std::string group);

    // The server's list lacked archives the device does not have: the next list dialog asks for
    // the list again rather than taking the one there is.
    bool refetchList = false;
};

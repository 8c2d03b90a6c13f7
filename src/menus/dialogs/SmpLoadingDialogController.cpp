/*
 * Shows a download's progress as a turning icon, a text with growing dots, a size line and a
 * gauge. SetMaxDownLoadSize must come before DownloadStatusUpdate, which needs the total.
 * ShowDialog starts two endless routines; DownLoadStop ends them when the total is reached, on a
 * reset and in DestroyDialog.
 */
#include "menus/dialogs/SmpLoadingDialogController.h"

#include <utility>

#include "content/AssetBundleManager.h"
#include "content/Util.h"
#include "menus/dialogs/SmpLoadingGaugeChange.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void SmpLoadingDialogController::Bind(platform::Binder& b) {
    b.OptionalRef("downLoadIcon", downLoadIcon);
    b.OptionalRef("downLoadingText", downLoadingText);
    b.OptionalRef("downLoadingStatusText", downLoadingStatusText);
    b.Value("rotateSpeed", rotateSpeed);
    b.Value("dotCountSpeed", dotCountSpeed);
    b.OptionalRef("smpLoadingGaugeChangeCS", smpLoadingGaugeChangeCS);
}

void SmpLoadingDialogController::Awake() {
    // A missing reference is only logged; the methods below skip whatever is null.
    if (!downLoadIcon || !downLoadingText || !downLoadingStatusText)
        Util::LogErr("インスペクター上でのアタッチが漏れています。" + Owner()->Name());
}

void SmpLoadingDialogController::SetMaxDownLoadSize(int64_t total) {
    maxDownLoadSize = total;
    // The formatted total also serves as the sign that a total was set, which DownloadStatusUpdate
    // tests.
    maxDownLoadSizeString = AssetBundleManager::ConvDownloadSizeFormat(total);
}

void SmpLoadingDialogController::ShowDialog(std::string tag) {
    nameTag = std::move(tag);
    Owner()->SetActive(true);
    if (IListener* l = listener.Get()) l->OnOpenLoadDialog(this);
    // Ends routines from an earlier showing; otherwise a second call would leave two loops turning
    // the icon at double speed.
    DownLoadStop();
    animating = true;
    iconRoutine = StartRoutine(TurnIcon());
    dotRoutine = StartRoutine(CountDots());
}

platform::Routine SmpLoadingDialogController::TurnIcon() {
    for (;;) {
        if (downLoadIcon) {
            platform::Vector3 angles = downLoadIcon->LocalEulerAngles();
            // The step is per frame, so the speed follows the frame rate. Subtracting 360 carries
            // 365 back to 5.
            angles.z += IconDegreesPerFrame;
            if (angles.z >= 360.0f) angles.z -= 360.0f;
            downLoadIcon->SetLocalEulerAngles(angles);
        }
        co_await platform::NextFrame{};
    }
}

platform::Routine SmpLoadingDialogController::CountDots() {
    int dots = 0;
    for (;;) {
        // dotCountSpeed is the pause in seconds between changes, so a larger value is slower. The
        // dots grow by one up to MaxDots, then drop to none.
        co_await platform::Seconds{dotCountSpeed};
        dots = dots >= MaxDots ? 0 : dots + 1;
        if (downLoadingText) downLoadingText->SetText(DownloadingText + std::string(dots, '.'));
    }
}

void SmpLoadingDialogController::DownLoadStop() {
    animating = false;
    StopRoutine(iconRoutine);
    StopRoutine(dotRoutine);
}

void SmpLoadingDialogController::DownloadTextInit() {
    if (downLoadingText) downLoadingText->SetText(DownloadingText);
    count = 0;
}

// Text, count and gauge go back together: with count at 0 but the gauge still filled, a following
// step 0 would look unchanged and leave it filled. The total is kept.
void SmpLoadingDialogController::DownloadStatusReset() {
    DownLoadStop();
    DownloadTextInit();
    if (SmpLoadingGaugeChange* gauge = smpLoadingGaugeChangeCS.Get()) gauge->GaugeReset();
}

void SmpLoadingDialogController::DownloadStatusUpdate(int64_t now) {
    if (maxDownLoadSizeString.empty()) {
        Util::LogErr(
            "ダウンロードの最大値が不明です。maxDownLoadSizeStringに最大値をセットしてください。");
        return;
    }
    // Only the animation ends here; the size line and the gauge still take this last value.
    if (now >= maxDownLoadSize) DownLoadStop();
    if (downLoadingStatusText) {
        downLoadingStatusText->SetText(AssetBundleManager::ConvDownloadSizeFormat(now) + " / " +
                                       maxDownLoadSizeString);
    }
    // A total of nothing is complete at once (and never divides by zero).
    const int32_t step = maxDownLoadSize > 0
                             ? static_cast<int32_t>(static_cast<double>(now) /
                                                    static_cast<double>(maxDownLoadSize) * 10.0)
                             : 10;
    // The cast drops the fraction: 57 of 100 gives 5, as does 50, so the gauge is not called again
    // between them. A jump from step 2 to 5 makes one call with 5.
    if (step != count) {
        if (SmpLoadingGaugeChange* gauge = smpLoadingGaugeChangeCS.Get()) gauge->GaugeStageUp(step);
        count = step;
    }
}

void SmpLoadingDialogController::DestroyDialog() {
    DownLoadStop();
    // The listener is told while the dialog still exists, before its destruction is requested.
    if (IListener* l = listener.Get()) l->OnCloseLoadDialog(this);
    platform::SceneObject::Destroy(Owner());
}

/*
 * Decides between three outcomes: go on, load behind a dialog, or report a failure. Check opens
 * the loading dialog, OnOpen starts Pass, and Pass closes the dialog, after which OnClose tells
 * the menu to call Check again. The passDone flag is what lets that second Check tell a spent pass
 * from a fresh decision.
 */
#include "menus/AssetLoadCheck.h"

#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "menus/GameMenuController.h"
#include "menus/dialogs/SmpDialogController.h"

namespace {

// Two kinds a and b give "a,b"; an empty list gives "-", so the log and trace lines keep their
// shape.
std::string Join(const std::vector<std::string>& kinds) {
    std::string out;
    for (const std::string& kind : kinds)
        out += (out.empty() ? "" : ",") + kind;
    return out.empty() ? "-" : out;
}

}  // namespace

bool AssetLoadCheck::IsLoaded(bool ch2OrLater, bool ignoreNotFile) {
    if (!AssetBundleManager::HasArchives()) return true;
    return AssetLoader::IsLoadedAssetBundles(false, ignoreNotFile) &&
           AssetLoader::IsLoadedAssetBundles(ch2OrLater, ignoreNotFile);
}

bool AssetLoadCheck::Check(GameMenuController& menu, int32_t tag, bool ch2OrLater,
                           bool ignoreNotFile) {
    failed = false;
    if (IsLoaded(ch2OrLater, ignoreNotFile)) {
        // The decision is settled, so the next one starts with a pass of its own.
        passDone = false;
        return true;
    }
    if (passDone) {
        // The pass this decision had did not open everything: no second one.
        passDone = false;
        failed = true;
        const std::string ch1 = Join(AssetLoader::NotLoadedAssetBundleKinds(false, ignoreNotFile));
        const std::string ch2 =
            ch2OrLater ? Join(AssetLoader::NotLoadedAssetBundleKinds(true, ignoreNotFile)) : "-";
        Util::LogErr("The archives did not open: chapter 1 " + ch1 + ", chapter 2 onward " + ch2);
        if (traced && StoryTrace::Enabled()) StoryTrace::Write("loading failed " + ch1 + " " + ch2);
        menu.nowDialog = menu.GMShowDialog(errorTag, "", FailedText, "OK", "");
        return false;
    }
    // With no button texts the dialog has no buttons; it stays until Pass closes it.
    SmpDialogController* dialog = menu.GMShowDialog(tag, "", LoadingText, "", "");
    menu.nowDialog = dialog;
    if (!dialog) {
        // Nothing would ever report: the decision is dropped at once.
        failed = true;
        return false;
    }
    // Remembered so that OnOpen and OnClose can tell this dialog from the menu's others.
    loadingTag = tag;
    dialog->SetOption(ch2OrLater ? "True" : "False");
    if (traced && StoryTrace::Enabled()) StoryTrace::Write("loading open");
    return false;
}

bool AssetLoadCheck::OnOpen(GameMenuController& menu, int32_t tag, SmpDialogController*) {
    if (tag != loadingTag) return false;
    menu.StartRoutine(Pass(&menu));
    return true;
}

platform::Routine AssetLoadCheck::Pass(GameMenuController* menu) {
    // The routine lives on the menu, which owns this check: both go together.
    platform::Routine loading = AssetLoader::LoadAllAssetBundles(menu);
    co_await std::move(loading);
    // Must come before the close: closing makes the menu repeat the decision, and Check would
    // otherwise start another pass.
    passDone = true;
    if (traced && StoryTrace::Enabled()) StoryTrace::Write("loading done");
    if (SmpDialogController* dialog = menu->nowDialog.Get()) dialog->CloseDialog();
}

// Changes no state: after Repeat, it is the next Check that reads passDone and clears it.
AssetLoadCheck::Closed AssetLoadCheck::OnClose(int32_t tag) const {
    if (tag == errorTag) return Closed::ErrorClosed;
    if (tag == loadingTag) return Closed::Repeat;
    return Closed::Other;
}

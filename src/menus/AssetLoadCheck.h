#pragma once

#include <cstdint>

#include "platform/core/Routine.h"

class GameMenuController;
class SmpDialogController;

// Whether the archives a start menu needs are open, and the loading dialog that opens them when
// they are not (the title, the episode selection and the load menu share it).
//
// One loading pass per decision: when the pass has ended and the repeated decision still finds
// an archive closed (a file that fails to open, or a damaged one), the kinds that are closed are
// logged and an OK-only error dialog is shown instead of a second pass; the menu drops the
// decision and stays usable. Without that rule a broken archive opened the loading dialog again
// for ever.
//
// How a menu uses it (tag is the menu's own dialog tag for the loading dialog):
//   - at the decision: if (!check.Check(*this, tag, ch2OrLater, ignoreNotFile)) stop and wait;
//   - OnGMOpenSelectDialog: check.OnOpen(*this, tag, dialog) runs the pass and closes the dialog;
//   - OnGMCloseSelectDialog: check.OnClose(tag) says whether to repeat the decision (Repeat) or
//     to select the decided button again after the error dialog (ErrorClosed).
// A menu that starts a new decision before the last one reached its repeat (a press of another
// button) calls NewDecision, so that the new one gets its own pass.
class AssetLoadCheck {
public:
    enum class Closed { Other, Repeat, ErrorClosed };

    static constexpr const char* LoadingText = "データ読み込み中…";
    static constexpr const char* FailedText = "データの読み込みに失敗しました";
    // The error dialog's tag, apart from the menus' own small tags.
    static constexpr int32_t ErrorTag = 90;

    // errorTag: the menu's tag for the error dialog. traced: the check writes its own trace
    // lines ("loading open", "loading done", "loading failed <kinds>"); a menu that traces the
    // loading in its own words turns them off.
    explicit AssetLoadCheck(int32_t errorTag = ErrorTag, bool traced = true)
        : errorTag(errorTag), traced(traced) {}

    // True when the chapter-1 archives and those of the chapter set are open (with
    // ignoreNotFile, an archive not on the device counts as open), or when the content lists
    // no archives at all. Otherwise opens the loading dialog under the menu (or, after a pass
    // of this decision, the error dialog: Failed() is then true) and answers false.
    bool Check(GameMenuController& menu, int32_t tag, bool ch2OrLater, bool ignoreNotFile);
    // The last Check ended in the error dialog.
    bool Failed() const { return failed; }
    // For the loading dialog: starts the pass on the menu, which closes the dialog when it
    // ends. False for any other dialog.
    bool OnOpen(GameMenuController& menu, int32_t tag, SmpDialogController* dialog);
    Closed OnClose(int32_t tag) const;
    void NewDecision() { passDone = false; }

    // Whether the archives are open in the sense of Check.
    static bool IsLoaded(bool ch2OrLater, bool ignoreNotFile);

private:
    platform::Routine Pass(GameMenuController* menu);

    int32_t errorTag;
    bool traced;
    int32_t loadingTag = -1;
    bool passDone = false;
    bool failed = false;
};

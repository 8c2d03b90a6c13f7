/*
 * Traces a dialog's answer when tracing is on, then passes it to the backlog, or drops it without
 * a global instance.
 */
#include "engine/BacklogDialogReply.h"

#include <string>

#include "content/Global.h"
#include "content/StoryTrace.h"
#include "presentation/Backlog.h"

void BacklogDialogReply::OnDialogResult(bool yes, int tag) {
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("dialog " + std::to_string(tag) + (yes ? " yes" : " no"));
    }
    if (Backlog* log = Global::instance ? Global::Backlog() : nullptr)
        log->OnDialogResult(yes, tag);
}

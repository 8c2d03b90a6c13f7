/*
 * Binds the row's references under their member names; ArchiveMenu::CreateEntries fills the row
 * and tests each one before use.
 */
#include "menus/collection/ArchiveButton.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

void ArchiveButton::Bind(platform::Binder& b) {
    b.Ref("canvasGroup", canvasGroup);
    b.Ref("archiveNumber", archiveNumber);
    b.Ref("unreadIcon", unreadIcon);
    b.Ref("archiveTitle", archiveTitle);
    b.Ref("episodeText", episodeText);
    b.Ref("nextIcon", nextIcon);
}

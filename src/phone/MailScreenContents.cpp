/*
 * Connects the thread screen's header text and bubble container to its bound data.
 */
#include "phone/MailScreenContents.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void MailScreenContents::Bind(platform::Binder& b) {
    b.Ref("nameText", nameText);
    b.Ref("parent", parent);
}

/*
 * Binds the two objects that Memorabilia shows or hides by open state.
 */
#include "menus/collection/MemorabiliaItem.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

void MemorabiliaItem::Bind(platform::Binder& b) {
    b.Ref("icon", icon);
    b.Ref("unknown", unknown);
}

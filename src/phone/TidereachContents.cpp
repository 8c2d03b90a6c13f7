/*
 * Binds three scene object references by name and holds no behaviour of its own.
 */
#include "phone/TidereachContents.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"

void TidereachContents::Bind(platform::Binder& b) {
    b.Ref("mainScreen", mainScreen);
    b.Ref("dmScreen", dmScreen);
    b.Ref("dmParent", dmParent);
}

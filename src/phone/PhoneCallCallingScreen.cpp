/*
 * Only binds the references through which PhoneCallController sets this screen's texts, wallpaper
 * and buttons.
 */
#include "phone/PhoneCallCallingScreen.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void PhoneCallCallingScreen::Bind(platform::Binder& b) {
    b.Ref("modeText", modeText);
    b.Ref("nameText", nameText);
    b.Ref("phoneBg", phoneBg);
    b.Ref("decline", decline);
    b.Ref("redial", redial);
}

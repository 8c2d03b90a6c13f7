#include "phone/OtherScreenContents.h"

#include "phone/PhoneMailPopWindow.h"
#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"

void OtherScreenContents::Bind(platform::Binder& b) {
    b.Ref("phoneBg", phoneBg);
    // Only the message face has the send-mail window.
    b.OptionalRef("sendMail", sendMail);
}

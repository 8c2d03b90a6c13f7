/*
 * Connects the lock screen's texts, wallpaper and two notification windows to the entries of the
 * same names in its bound data.
 */
#include "phone/LockScreenContents.h"

#include "phone/PhoneMailPopWindow.h"
#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LockScreenContents::Bind(platform::Binder& b) {
    b.Ref("nameText", nameText);
    b.Ref("summaryText", summaryText);
    b.Ref("phoneBg", phoneBg);
    b.Ref("gotMail", gotMail);
    b.Ref("tideReachWindow", tideReachWindow);
}

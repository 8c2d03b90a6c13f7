/*
 * Registers the phone's component types with the loader's registry, so that scene and template
 * files can name them. Each type is paired with a string that equals its class name, and its
 * header is included above because the registration is instantiated with the type itself.
 */
#include "phone/PhoneComponents.h"

#include "phone/EnterPasscode.h"
#include "phone/LockScreenContents.h"
#include "phone/MailContents.h"
#include "phone/MailImageContents.h"
#include "phone/MailScreenContents.h"
#include "phone/NumberButtonMotion.h"
#include "phone/OtherScreenContents.h"
#include "phone/PasscodeScreenController.h"
#include "phone/Phone.h"
#include "phone/PhoneAlphaMotion.h"
#include "phone/PhoneBaloon.h"
#include "phone/PhoneCallCallingScreen.h"
#include "phone/PhoneCallController.h"
#include "phone/PhoneCallIncomingScreen.h"
#include "phone/PhoneCallOption.h"
#include "phone/PhoneMailController.h"
#include "phone/PhoneMailParentPos.h"
#include "phone/PhoneMailPopWindow.h"
#include "phone/PhoneRectMotion.h"
#include "phone/TidereachContents.h"
#include "platform/assets/ComponentRegistry.h"

// The template argument picks the C++ type and the string is the key the data files use; the
// compiler does not check that the two agree. Renaming a class therefore leaves the data working
// as long as its string stays, while changing a string means changing each scene and template that
// uses it.
void PhoneComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<EnterPasscode>("EnterPasscode");
    R::Register<LockScreenContents>("LockScreenContents");
    R::Register<MailContents>("MailContents");
    R::Register<MailImageContents>("MailImageContents");
    R::Register<MailScreenContents>("MailScreenContents");
    R::Register<NumberButtonMotion>("NumberButtonMotion");
    R::Register<OtherScreenContents>("OtherScreenContents");
    R::Register<PasscodeScreenController>("PasscodeScreenController");
    R::Register<Phone>("Phone");
    R::Register<PhoneAlphaMotion>("PhoneAlphaMotion");
    R::Register<PhoneBaloon>("PhoneBaloon");
    R::Register<PhoneCallCallingScreen>("PhoneCallCallingScreen");
    R::Register<PhoneCallController>("PhoneCallController");
    R::Register<PhoneCallIncomingScreen>("PhoneCallIncomingScreen");
    R::Register<PhoneCallOption>("PhoneCallOption");
    R::Register<PhoneMailController>("PhoneMailController");
    R::Register<PhoneMailParentPos>("PhoneMailParentPos");
    R::Register<PhoneMailPopWindow>("PhoneMailPopWindow");
    R::Register<PhoneRectMotion>("PhoneRectMotion");
    R::Register<TidereachContents>("TidereachContents");
}

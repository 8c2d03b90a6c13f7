#include "presentation/ChoiceButton.h"

#include "motion/RippleMotion.h"
#include "platform/assets/Binder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ChoiceButton::Bind(platform::Binder& b) {
    b.Ref("bgImage", bgImage);
    b.Ref("choiceText", choiceText);
    b.OptionalRef("rippleMotion", rippleMotion);
}

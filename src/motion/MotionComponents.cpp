#include "motion/MotionComponents.h"

#include "motion/AlphaMotion.h"
#include "motion/BlinkMotion.h"
#include "motion/Gradation.h"
#include "motion/RectMotion.h"
#include "motion/RippleMotion.h"
#include "motion/ScaleMotion.h"
#include "motion/TrimLine.h"
#include "platform/assets/ComponentRegistry.h"

void MotionComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<AlphaMotion>("AlphaMotion");
    R::Register<BlinkMotion>("BlinkMotion");
    R::Register<Gradation>("Gradation");
    R::Register<RectMotion>("RectMotion");
    R::Register<RippleMotion>("RippleMotion");
    R::Register<ScaleMotion>("ScaleMotion");
    R::Register<TrimLine>("TrimLine");
}

/*
 * Registers the input, motion and choice components under fixed names in the platform's component
 * registry. Each string is the key for its type, so renaming a class must not change the string
 * unless everything that refers to that name changes too.
 */
#include "presentation/ChoiceComponents.h"

#include "input/MyInputModule.h"
#include "input/UiMoveHandler.h"
#include "input/UiSelectHandler.h"
#include "input/UiSubmitHandler.h"
#include "motion/AlphaMotion.h"
#include "motion/BlinkMotion.h"
#include "motion/Gradation.h"
#include "motion/RectMotion.h"
#include "motion/RippleMotion.h"
#include "motion/ScaleMotion.h"
#include "motion/TrimLine.h"
#include "platform/assets/ComponentRegistry.h"
#include "presentation/ChoiceButton.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/NomalChoice.h"

void ChoiceComponents::Register() {
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // Register may be called repeatedly without adding the types twice.
    static const bool registered = [] {
        using R = platform::ComponentRegistry;
        R::Register<MyInputModule>("MyInputModule");
        R::Register<UiSelectHandler>("UiSelectHandler");
        R::Register<UiMoveHandler>("UiMoveHandler");
        R::Register<UiSubmitHandler>("UiSubmitHandler");
        R::Register<AlphaMotion>("AlphaMotion");
        R::Register<BlinkMotion>("BlinkMotion");
        R::Register<RectMotion>("RectMotion");
        R::Register<ScaleMotion>("ScaleMotion");
        R::Register<TrimLine>("TrimLine");
        R::Register<Gradation>("Gradation");
        R::Register<RippleMotion>("RippleMotion");
        R::Register<ChoiceButton>("ChoiceButton");
        R::Register<NomalChoice>("NomalChoice");
        R::Register<ChoiceMenuManager>("ChoiceMenuManager");
        return true;
    }();
    (void)registered;
}

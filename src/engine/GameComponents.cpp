/*
 * Runs the registration lists of the game's folders one after another, once per process.
 */
#include "engine/GameComponents.h"

#include "content/ContentComponents.h"
#include "engine/EngineComponents.h"
#include "input/InputComponents.h"
#include "menus/MenuComponents.h"
#include "motion/MotionComponents.h"
#include "nameentry/NameEntryComponents.h"
#include "phone/PhoneComponents.h"
#include "presentation/PresentationComponents.h"

void GameComponents::Register() {
    // A function-local static is initialised on the first call only, and concurrent first callers
    // wait for it, so later calls register nothing again.
    static const bool registered = [] {
        ContentComponents::Register();
        InputComponents::Register();
        MotionComponents::Register();
        PresentationComponents::Register();
        PhoneComponents::Register();
        MenuComponents::Register();
        NameEntryComponents::Register();
        EngineComponents::Register();
        return true;
    }();
    (void)registered;
}

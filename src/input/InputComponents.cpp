/*
 * Enters five input components in the platform's component registry, each under a string equal to
 * its class name; renaming a class does not change the string with it.
 */
#include "input/InputComponents.h"

#include "input/MyInputModule.h"
#include "input/TouchController.h"
#include "input/UiMoveHandler.h"
#include "input/UiSelectHandler.h"
#include "input/UiSubmitHandler.h"
#include "platform/assets/ComponentRegistry.h"

void InputComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<MyInputModule>("MyInputModule");
    R::Register<TouchController>("TouchController");
    R::Register<UiMoveHandler>("UiMoveHandler");
    R::Register<UiSelectHandler>("UiSelectHandler");
    R::Register<UiSubmitHandler>("UiSubmitHandler");
}

#include "menus/MenuComponents.h"

#include "platform/assets/ComponentRegistry.h"

void MenuComponents::Register() {
    // None of this folder's components is created from data yet; they go here when one is:
    // using R = platform::ComponentRegistry;
    // R::Register<MyComponent>("MyComponent");
}

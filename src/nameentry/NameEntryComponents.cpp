#include "nameentry/NameEntryComponents.h"

#include "platform/assets/ComponentRegistry.h"

void NameEntryComponents::Register() {
    // None of this folder's components is created from data yet; they go here when one is:
    // using R = platform::ComponentRegistry;
    // R::Register<MyComponent>("MyComponent");
}

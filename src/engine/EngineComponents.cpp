/*
 * Makes AdvMain2 known to the platform's component registry under its type name.
 */
#include "engine/EngineComponents.h"

#include "engine/AdvMain2.h"
#include "platform/assets/ComponentRegistry.h"

void EngineComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<AdvMain2>("AdvMain2");
}

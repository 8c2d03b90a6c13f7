/*
 * The desktop side of the hooks: no set-up, always online.
 */
#include "content/AppNativeSystem.h"

void AppNativeSystem::AppNativeSystemInit() {}

bool AppNativeSystem::AppNativeSystemIsOnline() {
    return true;
}

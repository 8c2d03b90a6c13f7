/*
 * Registers two component classes with the platform's registry, each under its own class name,
 * when Register is called.
 */
#include "content/ContentComponents.h"

#include "content/AssetBundleManager.h"
#include "content/SaveDataScreenShot.h"
#include "platform/assets/ComponentRegistry.h"

void ContentComponents::Register() {
    using R = platform::ComponentRegistry;
    R::Register<AssetBundleManager>("AssetBundleManager");
    R::Register<SaveDataScreenShot>("SaveDataScreenShot");
}

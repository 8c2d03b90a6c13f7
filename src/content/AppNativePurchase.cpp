/*
 * Passes both folder questions on to platform::StorageFolders, so that callers need not know the
 * platform.
 */
#include "content/AppNativePurchase.h"

#include "platform/io/StorageFolders.h"

std::string AppNativePurchase::AppNativePurchaseGetDocumentsPath() {
    return platform::StorageFolders::DocumentsPath();
}

std::string AppNativePurchase::AppNativePurchaseGetApplicationSupportPath() {
    return platform::StorageFolders::ApplicationSupportPath();
}

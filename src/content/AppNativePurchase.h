#pragma once

#include <string>

// The folders the game writes to. On a phone the maker's native plug-in reports them; on the
// desktop they come from the engine's storage folders (the XDG data folder, or --save-dir).
class AppNativePurchase {
public:
    // Folder of the save files and thumbnails.
    static std::string AppNativePurchaseGetDocumentsPath();
    // Folder of the downloaded archives.
    static std::string AppNativePurchaseGetApplicationSupportPath();
};

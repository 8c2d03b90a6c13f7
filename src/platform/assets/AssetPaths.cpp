/*
 * Keeps one process-wide data folder, filled from StorageFolders on first read unless set before;
 * setting an empty string restores that default.
 */
#include "platform/assets/AssetPaths.h"

#include "platform/io/StorageFolders.h"

namespace platform {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

const std::string& AssetPaths::DataFolder() {
    if (Folder().empty()) Folder() = StorageFolders::DataPath();
    return Folder();
}

void AssetPaths::SetDataFolder(std::string folder) {
    Folder() = std::move(folder);
}

}  // namespace platform

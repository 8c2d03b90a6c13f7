#include "platform/assets/AssetPaths.h"

#include <cstdlib>

namespace platform {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

const std::string& AssetPaths::DataFolder() {
    if (Folder().empty()) {
        const char* env = std::getenv("ADVPLAYER_DATA");
        Folder() = env && *env ? env : std::string(ADV_SOURCE_DIR) + "/data";
    }
    return Folder();
}

void AssetPaths::SetDataFolder(std::string folder) {
    Folder() = std::move(folder);
}

}  // namespace platform

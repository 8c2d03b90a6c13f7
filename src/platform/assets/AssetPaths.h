#pragma once

#include <string>

namespace platform {

// Where the program's authored data lives: the data folder (by default "data" beside the
// executable, else the source tree's) with scenes/, templates/, materials/ and atlases/ inside.
class AssetPaths {
public:
    static const std::string& DataFolder();
    static void SetDataFolder(std::string folder);
    static std::string Scenes() { return DataFolder() + "/scenes"; }
    static std::string Templates() { return DataFolder() + "/templates"; }
    static std::string Materials() { return DataFolder() + "/materials"; }
    static std::string Atlases() { return DataFolder() + "/atlases"; }
};

}  // namespace platform

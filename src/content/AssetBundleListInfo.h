#pragma once

#include <string>
#include <vector>

// One download group of the package's archive list: the archive files it brings.
struct AssetBundleListInfo {
    std::vector<std::string> assetBundleNames;
};

#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace demomedia {

// The index of everything generated, written as manifest.json at the top of the output folder:
// one record per asset with its kind, chapter set, name and file, plus what the packer and the
// catalogues need (sizes, pivots, durations, movie flags). Jobs add records from any thread;
// the file is written sorted so that it does not depend on job order.
class Manifest {
public:
    void Add(nlohmann::ordered_json record);
    void SetCharacters(nlohmann::ordered_json characters) { characters_ = std::move(characters); }
    void Write(const std::string& path, double pixelsPerUnit) const;

private:
    mutable std::mutex lock_;
    std::vector<nlohmann::ordered_json> records_;
    nlohmann::ordered_json characters_ = nlohmann::ordered_json::array();
};

}  // namespace demomedia

/*
 * Gathers asset records from the job threads under one lock and writes them, with the character
 * list, as a single JSON document.
 */
#include "Manifest.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace demomedia {

void Manifest::Add(nlohmann::ordered_json record) {
    std::lock_guard<std::mutex> g(lock_);
    records_.push_back(std::move(record));
}

void Manifest::Write(const std::string& path, double pixelsPerUnit) const {
    std::lock_guard<std::mutex> g(lock_);
    // Write is const, so it sorts a copy and leaves the stored records in arrival order.
    auto sorted = records_;
    // The sort key is the string under "file", which a record must therefore carry.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a["file"].template get<std::string>() < b["file"].template get<std::string>();
    });
    nlohmann::ordered_json doc;
    doc["pixelsPerUnit"] = pixelsPerUnit;
    doc["characters"] = characters_;
    doc["assets"] = sorted;
    std::ofstream out(path, std::ios::binary);
    out << doc.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace demomedia

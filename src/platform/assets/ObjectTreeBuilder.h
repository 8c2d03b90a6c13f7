#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

// Builds objects from authored object nodes (the loader behind templates and scene files).
class ObjectTreeBuilder {
public:
    explicit ObjectTreeBuilder(std::string source) : source_(std::move(source)) {}

    // Makes the nodes (an array of object nodes, or one) under the parent. On a fault every
    // object made is destroyed again and false is returned (the faults are logged).
    bool Build(const nlohmann::json& nodes, SceneObject* parent, std::vector<SceneObject*>& roots);

private:
    std::string source_;
};

}  // namespace platform

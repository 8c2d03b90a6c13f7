#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// A loaded scene: a name and its root objects.
class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    SceneObject* FindRoot(std::string_view name) const;
    // A builder that cannot make the scene's objects says so; the scene manager then removes
    // what was made and reports the load as failed.
    void FailBuild() { buildFailed_ = true; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class World;

    std::string name_;
    int handle_;
    bool loaded_ = true;
    bool buildFailed_ = false;
    std::vector<SceneObject*> roots_;
};

}  // namespace platform

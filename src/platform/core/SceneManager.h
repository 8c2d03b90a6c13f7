#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

namespace platform {

class SceneObject;
class World;

// Scenes are registered by name with a builder that makes their objects (the scene data loader
// registers one per data file). They are loaded on top of the loaded scenes, and unloaded with
// all their objects. Objects moved to the persistent scene survive unloads and single loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Builds the scene at the start of the next frame; the operation then reports done.
    AsyncOperationPtr LoadAdditiveAsync(std::string_view name);
    // Builds the scene now. Returns nullptr (and logs) when the name is unknown.
    Scene* LoadAdditive(std::string_view name);
    // Unloads every scene but the persistent one, then loads this one and makes it active.
    Scene* LoadSingle(std::string_view name);
    // Destroys the scene's objects at the start of the next frame.
    AsyncOperationPtr UnloadAsync(std::string_view name);
    // Destroys the scene's objects now. False when no such scene is loaded.
    bool Unload(std::string_view name);

    Scene* Find(std::string_view name) const;
    Scene* Active() const { return active_; }
    void SetActive(Scene* scene) { active_ = scene; }
    Scene* Persistent() const { return persistent_; }
    // The scene that new root objects go into: the one being built, or the active one.
    Scene* Target() const { return building_ ? building_ : active_; }
    std::vector<Scene*> Loaded() const;

    // Keeps a root object (or the root of the given object) across unloads and single loads.
    void DontDestroyOnLoad(SceneObject* object);

    // Runs the pending asynchronous loads and unloads; called by the world each frame.
    void ProcessPending();

private:
    struct Pending {
        bool load;
        std::string name;
        AsyncOperationPtr op;
    };

    Scene* Build(std::string_view name);
    void Destroy(Scene* scene);

    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* building_ = nullptr;
    int nextHandle_ = 1;
};

}  // namespace platform

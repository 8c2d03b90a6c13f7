/*
 * Owns the scenes and carries out their loads and unloads. Loads end in Build, which runs the
 * registered builder while building_ points at the new scene, so that new root objects land there;
 * unloads end in Destroy, which takes the objects first and the Scene after them. Asynchronous
 * requests wait in pending_ until ProcessPending runs them in order. Find and Loaded leave out the
 * persistent scene, which keeps it out of reach of unloads and single loads.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform {

// The persistent scene gets handle 0, and an empty scene is active from the start, so root objects
// have somewhere to go before the first load.
SceneManager::SceneManager(World& world) : world_(world) {
    scenes_.push_back(std::make_unique<Scene>(PersistentSceneName, 0));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

Scene* SceneManager::Build(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(std::string(name), nextHandle_++));
    Scene* scene = scenes_.back().get();
    // Put back after the build, so when a builder loads another scene, its own scene is the target
    // again once the inner build ends.
    Scene* previous = building_;
    {
        World::ConstructionScope scope(world_);
        building_ = scene;
        const Builder builder = it->second;  // the builder may register further scenes
        builder(*scene);
        building_ = previous;
    }
    if (scene->buildFailed_) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be built");
        Destroy(scene);
        return nullptr;
    }
    return scene;
}

Scene* SceneManager::LoadAdditive(std::string_view name) {
    return Build(name);
}

Scene* SceneManager::LoadSingle(std::string_view name) {
    // An unknown scene changes nothing: the loaded scenes stay and the failure is logged.
    if (!IsRegistered(name)) return Build(name);
    // Loaded returns a separate list, so Destroy can erase from scenes_ while this loop runs.
    for (Scene* s : Loaded())
        Destroy(s);
    Scene* scene = Build(name);
    if (scene) active_ = scene;
    return scene;
}

AsyncOperationPtr SceneManager::LoadAdditiveAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({true, std::string(name), op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({false, std::string(name), op});
    return op;
}

bool SceneManager::Unload(std::string_view name) {
    Scene* s = Find(name);
    if (!s || s == persistent_) return false;
    Destroy(s);
    return true;
}

// Once the erase below has run, the pointer is dangling and may only be compared, not followed.
void SceneManager::Destroy(Scene* scene) {
    scene->loaded_ = false;
    // A copy, so changes to roots_ during the destruction do not disturb the loop.
    const std::vector<SceneObject*> roots = scene->roots_;
    for (SceneObject* o : roots)
        world_.DestroyNow(o);
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
        if (it->get() == scene) {
            scenes_.erase(it);
            break;
        }
    }
    if (active_ == scene) {
        // The earliest remaining scene takes over. If only the persistent one is left, an empty
        // scene is made, so that active_ does not stay null and Target still has a scene to give.
        active_ = nullptr;
        for (auto& s : scenes_) {
            if (s.get() != persistent_) {
                active_ = s.get();
                break;
            }
        }
        if (!active_) {
            scenes_.push_back(std::make_unique<Scene>("Untitled", nextHandle_++));
            active_ = scenes_.back().get();
        }
    }
}

Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->Name() == name && s.get() != persistent_) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) {
        if (s.get() != persistent_) out.push_back(s.get());
    }
    return out;
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // The topmost ancestor is moved, taking its whole tree along; descendants need no change
    // because they find their scene through the root.
    SceneObject* root = object;
    while (root->Parent())
        root = root->Parent();
    Scene* from = root->GetScene();
    if (from == persistent_) return;
    if (from) std::erase(from->roots_, root);
    root->SetScene(persistent_);
    persistent_->roots_.push_back(root);
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    std::vector<Pending> work;
    // Emptied before the work starts, so requests queued by a builder wait for the next call
    // instead of growing the vector being walked.
    work.swap(pending_);
    for (Pending& p : work) {
        // Names are looked up now rather than when queued, so a scene registered in the meantime
        // can still be loaded.
        if (p.load) {
            p.op->Complete(Build(p.name) != nullptr);
        } else {
            p.op->Complete(Unload(p.name));
        }
    }
}

}  // namespace platform

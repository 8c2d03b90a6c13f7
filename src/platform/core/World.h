#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineRecord.h"
#include "platform/core/SceneManager.h"

namespace platform {

class Component;
class SceneObject;

// Owns every scene object and runs the frame. One frame, in order:
//   PreUpdate hooks (device polling), pending scene loads and unloads,
//   Start of new components, then Update of every active component by execution order,
//   routines, Animation hooks (clips), LateUpdate, Layout hooks (interface layout and meshes),
//   Render hooks (cameras and their command lists), EndOfFrame hooks and routines waiting for
//   the end of the frame, deferred destruction, Present hooks.
// There is one current world; tests make a fresh one for each case.
class World {
public:
    enum class Phase { PreUpdate, Animation, Layout, Render, EndOfFrame, Present };
    using HookId = uint64_t;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // Runs one frame.
    void Step();
    // Runs n frames.
    void StepFrames(int n);

    HookId AddHook(Phase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(HookId id);

    SceneManager& Scenes() { return scenes_; }

    // Systems that cache assets (textures, clips, glyphs) register how they drop what nothing
    // references any more; ReleaseUnusedAssets runs them all.
    HookId AddReleaseHandler(std::function<void()> handler);
    void RemoveReleaseHandler(HookId id);
    void ReleaseUnusedAssets();

    // While a construction scope is open, Awake and OnEnable of new components wait until the
    // outermost scope closes, so that loaders can set authored values first.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
    };
    bool IsConstructing() const { return constructionDepth_ > 0; }

    // Routines (used by Component).
    RoutineHandle StartRoutine(Component* host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* host);
    bool IsRoutineRunning(uint64_t id) const;
    size_t RunningRoutineCount() const;

    size_t ObjectCount() const { return objects_.size(); }
    // All objects currently in the world, roots and children alike.
    std::vector<SceneObject*> AllObjects() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;
    friend class ConstructionScope;

    struct Hook {
        HookId id;
        Phase phase;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };

    SceneObject* NewObject(std::string_view name);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    // A component that became live joins the update list (at the next frame's updates) unless it
    // is still in it.
    void JoinUpdates(Component* c);
    // A component is no longer live: it leaves the update list when the list is next compacted,
    // so that one disabled and enabled again within a frame keeps its place.
    void LeaveUpdates() { updateListDirty_ = true; }
    // Closes the update list's holes, drops the components that are not live or have nothing to
    // do each frame, and tells each component kept its new place.
    void CompactUpdateList();
    void QueueDestroy(SceneObject* o);
    void QueueRemove(Component* c);
    void DestroyNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void Defer(Component* c);
    void FlushDeferred();
    void RunHooks(Phase phase);
    void RunUpdates(bool late);
    void RunRoutines(bool endOfFrame);
    bool IsReady(const RoutineRecord& r, bool endOfFrame) const;
    void Resume(RoutineRecord& r);
    void Kill(RoutineRecord& r);
    void CollectRoutines();
    void FlushDestroyed();

    SceneManager scenes_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // The live components that update, sorted by (order, sequence); null = removed.
    std::vector<Component*> updateList_;
    std::vector<Component*> pendingUpdate_;  // null = removed before it joined
    std::vector<Component*> mergedUpdates_;  // scratch for joining the two, kept for its capacity
    bool updateListDirty_ = false;
    uint64_t nextSequence_ = 1;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> removeQueue_;
    std::vector<Ref<Component>> deferred_;
    int constructionDepth_ = 0;
    std::vector<std::unique_ptr<Hook>> hooks_;  // stable addresses: hooks may add hooks
    std::vector<Hook> releaseHandlers_;
    HookId nextHook_ = 1;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    // Records of ended routines, reused by the next ones started, and the collector's list.
    std::vector<std::unique_ptr<RoutineRecord>> spareRoutines_;
    std::vector<std::unique_ptr<RoutineRecord>> deadRoutines_;
    uint64_t nextRoutine_ = 1;
    bool routinesDirty_ = false;
    World* previous_ = nullptr;
};

}  // namespace platform

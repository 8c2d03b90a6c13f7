/*
 * Steps the frame and owns what lives in it. Step advances the clock, then runs hooks, component
 * updates and routines in a fixed order, and handles queued destruction and list clean-up near the
 * end. A component gets a sequence number when registered, waits in the pending list once live,
 * and is merged into the sorted update list by the next RunUpdates. Callbacks may change the
 * update, hook and routine lists while these are being walked, so the walks go by index and
 * entries are nulled or flagged first and dropped later.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
// The newest world. Each world remembers the one before it in previous_ and puts it back when it
// ends, so nested worlds should end in reverse order.
World* gCurrent = nullptr;

// Lower execution order goes first and registration order settles ties, so a component of order
// -50 precedes one of order 0 however late it was made.
bool UpdatesBefore(const Component* a, const Component* b, uint64_t sa, uint64_t sb) {
    const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    return oa != ob ? oa < ob : sa < sb;
}
}  // namespace

World::World() : scenes_(*this) {
    previous_ = gCurrent;
    gCurrent = this;
    Time::Reset();
}

World::~World() {
    // Routine frames may refer to components, so they go first.
    for (auto& r : routines_) {
        r->stopped = true;
        if (r->root) {
            // The record lets go of the handle before the frame is destroyed, because destructors
            // of the frame's locals may call back into the world and must not find it again.
            auto h = r->root;
            r->root = {};
            h.destroy();
        }
    }
    routines_.clear();
    for (Scene* s : scenes_.Loaded()) {
        // A copy, since DestroyNow erases each root from the scene's own list.
        const std::vector<SceneObject*> roots = s->Roots();
        for (SceneObject* o : roots) DestroyNow(o);
    }
    if (Scene* p = scenes_.Persistent()) {
        const std::vector<SceneObject*> roots = p->Roots();
        for (SceneObject* o : roots) DestroyNow(o);
    }
    objects_.clear();
    gCurrent = previous_;
}

// Needs a living world; ask Exists first where there may be none.
World& World::Current() { return *gCurrent; }
bool World::Exists() { return gCurrent != nullptr; }

SceneObject* World::NewObject(std::string_view name) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, name));
    SceneObject* raw = o.get();
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(o));
    return raw;
}

std::vector<SceneObject*> World::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_) out.push_back(o.get());
    return out;
}

void World::RegisterComponent(Component* c) {
    // Its place in the update order is taken now; it joins the list once it is live.
    c->sequence_ = nextSequence_++;
}

void World::JoinUpdates(Component* c) {
    // The slot doubles as the membership mark, so a component never has two entries.
    if (c->updateSlot_ != Component::kNoSlot) return;
    c->updateSlot_ = pendingUpdate_.size();
    c->slotPending_ = true;
    pendingUpdate_.push_back(c);
}

void World::UnregisterComponent(Component* c) {
    // Each component knows its place in the list it is in; removal leaves a hole there.
    const size_t slot = std::exchange(c->updateSlot_, Component::kNoSlot);
    if (slot == Component::kNoSlot) return;
    std::vector<Component*>& list = c->slotPending_ ? pendingUpdate_ : updateList_;
    if (slot >= list.size() || list[slot] != c) return;
    // Erasing would shift the entries behind it, making their stored slots wrong and upsetting a
    // walk in progress.
    list[slot] = nullptr;
    if (!c->slotPending_) {
        updateListDirty_ = true;
        return;
    }
    // None left to join: the list is empty again, as if they had never come.
    while (!pendingUpdate_.empty() && !pendingUpdate_.back())
        pendingUpdate_.pop_back();
}

void World::CompactUpdateList() {
    size_t kept = 0;
    for (Component* c : updateList_) {
        if (!c) continue;
        // Before Start has run, a component is kept even if both flags are set, or it would be
        // dropped without being started.
        const bool idle = c->started_ && c->updateIsEmpty_ && c->lateUpdateIsEmpty_;
        if (!c->live_ || idle) {
            c->updateSlot_ = Component::kNoSlot;
            continue;
        }
        c->updateSlot_ = kept;
        c->slotPending_ = false;
        // The write position never passes the read position, so this works in place: [A, null, C]
        // becomes [A, C] and C's slot changes from 2 to 1.
        updateList_[kept++] = c;
    }
    updateList_.resize(kept);
    updateListDirty_ = false;
}

void World::Defer(Component* c) { deferred_.emplace_back(c); }

void World::FlushDeferred() {
    // Awake and OnEnable may create further components; those join the same flush.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        if (Component* c = deferred_[i].Get()) c->Refresh();
    }
    deferred_.clear();
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) {
    ++world_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
    // The depth is already 0 when the flush runs, so IsConstructing is false for the callbacks it
    // triggers.
    if (--world_.constructionDepth_ == 0) world_.FlushDeferred();
}

void World::QueueDestroy(SceneObject* o) { destroyQueue_.emplace_back(o); }

void World::QueueRemove(Component* c) {
    if (std::find(removeQueue_.begin(), removeQueue_.end(), c) == removeQueue_.end()) {
        removeQueue_.emplace_back(c);
    }
}

void World::DestroyNow(SceneObject* root) {
    // Stops a second destruction when a callback below destroys the same object again.
    if (!root || root->destroying_) return;
    std::vector<SceneObject*> subtree{root};
    // The list grows while it is walked, which puts every parent ahead of its children without
    // recursion.
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (SceneObject* child : subtree[i]->children_) subtree.push_back(child);
    }
    // OnDisable everywhere first, then OnDestroy, parents before children.
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopRoutinesOf(c);
            c->removed_ = true;
            c->Refresh();
        }
        o->activeInHierarchy_ = false;
    }
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // A component that never awoke gets no OnDestroy. The flag set afterwards keeps a
            // removal still in the queue from calling it again.
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
        }
    }
    SceneObject* parent = root->parent_;
    if (parent) {
        std::erase(parent->children_, root);
        if (!parent->destroying_) {
            for (auto& c : parent->components_) c->OnTransformChildrenChanged();
        }
    } else if (Scene* s = root->scene_) {
        std::erase(s->roots_, root);
    }
    // Children are freed before their parents. Components leave the update lists before they are
    // freed, or those lists would keep dangling pointers.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        for (auto& c : o->components_) UnregisterComponent(c.get());
        o->components_.clear();
        // Swap-remove from the object list.
        const size_t index = o->worldIndex_;
        // Removing B from [A, B, C, D] moves D to index 1 and updates its worldIndex_. This avoids
        // a search, but AllObjects does not keep creation order.
        if (index < objects_.size() && objects_[index].get() == o) {
            if (index + 1 != objects_.size()) {
                std::swap(objects_[index], objects_.back());
                objects_[index]->worldIndex_ = index;
            }
            objects_.pop_back();
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    SceneObject* o = c->owner_;
    if (!o || c->destroyed_) return;
    StopRoutinesOf(c);
    c->removed_ = true;
    c->Refresh();
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    UnregisterComponent(c);
    // Erasing the owning pointer frees the component, so c must not be used after this loop.
    for (auto it = o->components_.begin(); it != o->components_.end(); ++it) {
        if (it->get() == c) {
            o->components_.erase(it);
            break;
        }
    }
}

void World::FlushDestroyed() {
    // Callbacks may queue more work, so each queue is swapped out before it is walked and the loop
    // repeats until both are empty.
    while (!removeQueue_.empty() || !destroyQueue_.empty()) {
        std::vector<Ref<Component>> removals;
        removals.swap(removeQueue_);
        for (auto& ref : removals) {
            // The owner may have been destroyed with its component in the meantime.
            if (Component* c = ref.Get(); c && !c->destroyed_) DestroyComponentNow(c);
        }
        std::vector<Ref<SceneObject>> destroys;
        destroys.swap(destroyQueue_);
        for (auto& ref : destroys) {
            if (SceneObject* o = ref.Get()) DestroyNow(o);
        }
    }
}

World::HookId World::AddHook(Phase phase, std::function<void()> hook, int order) {
    const HookId id = nextHook_++;
    auto h = std::make_unique<Hook>(Hook{id, phase, order, std::move(hook), false});
    // The upper bound places a new hook after those of equal phase and order, so equals run in the
    // order they were added.
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h,
                                [](const std::unique_ptr<Hook>& a, const std::unique_ptr<Hook>& b) {
                                    return a->phase != b->phase ? a->phase < b->phase
                                                                : a->order < b->order;
                                });
    hooks_.insert(pos, std::move(h));
    return id;
}

void World::RemoveHook(HookId id) {
    for (auto& h : hooks_) {
        // Marked only: the hook may be the one running. Dropped at the end of the frame.
        if (h->id == id) h->removed = true;
    }
}

void World::RunHooks(Phase phase) {
    // Index loop over stable hook objects: a hook may add or remove hooks while it runs.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook* h = hooks_[i].get();
        if (h->phase == phase && !h->removed && h->fn) h->fn();
    }
}

World::HookId World::AddReleaseHandler(std::function<void()> handler) {
    const HookId id = nextHook_++;
    // Only the id and the function matter here; phase and order are fillers. Ids come from the
    // same counter as the frame hooks.
    releaseHandlers_.push_back({id, Phase::PreUpdate, 0, std::move(handler), false});
    return id;
}

void World::RemoveReleaseHandler(HookId id) {
    std::erase_if(releaseHandlers_, [id](const Hook& h) { return h.id == id; });
}

void World::ReleaseUnusedAssets() {
    // Running a copy lets a handler add or remove handlers; one removed during the run is still
    // called this time.
    const auto handlers = releaseHandlers_;
    for (const Hook& h : handlers) h.fn();
}

void World::RunUpdates(bool late) {
    if (!late && !pendingUpdate_.empty()) {
        // Holes must be closed before the merge, whose comparison dereferences every entry.
        if (updateListDirty_) CompactUpdateList();
        std::vector<Component*>& added = pendingUpdate_;
        std::erase(added, nullptr);
        // Sequences are unique, so the order is total: a plain sort, which needs no buffer.
        std::sort(added.begin(), added.end(), [](Component* a, Component* b) {
            return UpdatesBefore(a, b, a->sequence_, b->sequence_);
        });
        mergedUpdates_.clear();
        // With order 0 throughout, listed sequences 1 and 4 and added sequences 2 and 5 merge to
        // 1, 2, 4, 5.
        std::merge(updateList_.begin(), updateList_.end(), added.begin(), added.end(),
                   std::back_inserter(mergedUpdates_), [](Component* a, Component* b) {
                       return UpdatesBefore(a, b, a->sequence_, b->sequence_);
                   });
        added.clear();
        updateList_.swap(mergedUpdates_);
        // The merge moved entries, so every component needs its new slot and must stop counting as
        // pending.
        CompactUpdateList();
    }
    if (!late) {
        // All Starts run before the first Update. A component that goes live during this pass
        // waits in the pending list until the next frame.
        for (size_t i = 0; i < updateList_.size(); ++i) {
            Component* c = updateList_[i];
            if (c && c->live_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        // Checked again here because an earlier callback in this pass may have removed or disabled
        // the component.
        if (!c || !c->live_ || !c->started_) continue;
        if (late) {
            if (!c->lateUpdateIsEmpty_) c->LateUpdate();
            // Known now to have nothing to do each frame: dropped at the next compaction.
            if (c->updateIsEmpty_ && c->lateUpdateIsEmpty_) updateListDirty_ = true;
        } else if (!c->updateIsEmpty_) {
            c->Update();
        }
    }
}

RoutineHandle World::StartRoutine(Component* host, Routine routine) {
    if (!host || !host->owner_ || !host->owner_->ActiveInHierarchy() || host->destroyed_) {
        Log::Error("Routine couldn't be started because the object '" +
                   (host && host->owner_ ? host->owner_->Name() : std::string("?")) +
                   "' is inactive");
        return {};
    }
    std::unique_ptr<RoutineRecord> rec;
    if (spareRoutines_.empty()) {
        rec = std::make_unique<RoutineRecord>();
    } else {
        rec = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
    }
    RoutineRecord* r = rec.get();
    r->id = nextRoutine_++;
    r->host = host;
    r->hostLife = host->LifeToken();
    r->root = routine.Release();
    // An empty routine yields an empty handle without logging an error.
    if (!r->root) return {};
    r->root.promise().record = r;
    r->leaf = r->root;
    // Listed before it first runs, because the body starts at once and may stop itself or start
    // others. The record is on the heap, so r stays valid if the list grows.
    routines_.push_back(std::move(rec));
    Resume(*r);
    return {r->id, this};
}

void World::Resume(RoutineRecord& r) {
    r.running = true;
    // The routine must set a new wait before it suspends: IsReady never reports None as ready.
    r.wait = RoutineRecord::Wait::None;
    r.leaf.resume();
    r.running = false;
    if (r.finished || r.stopped) routinesDirty_ = true;
}

void World::Kill(RoutineRecord& r) {
    if (r.stopped || r.finished) return;
    r.stopped = true;
    routinesDirty_ = true;
    // A coroutine cannot be destroyed while it is executing. One that stops itself is only marked,
    // and CollectRoutines destroys its frame after it has suspended.
    if (!r.running && r.root) {
        auto h = r.root;
        r.root = {};
        h.destroy();
    }
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) {
            Kill(*r);
            return;
        }
    }
}

void World::StopRoutinesOf(const Component* host) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->host == host) Kill(*routines_[i]);
    }
}

bool World::IsRoutineRunning(uint64_t id) const {
    for (const auto& r : routines_) {
        if (r->id == id) return !r->finished && !r->stopped;
    }
    return false;
}

size_t World::RunningRoutineCount() const {
    size_t n = 0;
    for (const auto& r : routines_) n += (!r->finished && !r->stopped) ? 1 : 0;
    return n;
}

bool World::IsReady(const RoutineRecord& r, bool endOfFrame) const {
    const int64_t frame = Time::FrameCount();
    using W = RoutineRecord::Wait;
    // End-of-frame waits are ready only in the late pass, and the other kinds only in the ordinary
    // one.
    if (r.wait == W::EndOfFrame) return endOfFrame && frame >= r.resumeFrame;
    if (endOfFrame || frame < r.resumeFrame) return false;
    switch (r.wait) {
        case W::Frame: return true;
        // The small tolerance absorbs rounding in the clock, so a wait due exactly now does not
        // slip a frame.
        case W::Time: return Time::Seconds() + 1e-9 >= r.resumeTime;
        // Without a predicate this wait never ends, whereas the PredicateFalse wait below ends at
        // once.
        case W::Predicate: return r.predicate && r.predicate();
        case W::PredicateFalse: return !r.predicate || !r.predicate();
        default: return false;
    }
}

void World::RunRoutines(bool endOfFrame) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.finished || r.stopped || r.running) continue;
        if (!IsReady(r, endOfFrame)) continue;
        auto life = r.hostLife.lock();
        // The life token is tested before r.host is touched, since the host may be gone. A routine
        // that comes due while its object is inactive is ended, not paused.
        if (!life || !*life || !r.host->owner_ || !r.host->owner_->ActiveInHierarchy()) {
            Kill(r);
            continue;
        }
        Resume(r);
    }
    CollectRoutines();
}

void World::CollectRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    // The dead are taken out before their frames go, since a frame's locals may start or stop
    // routines as they are destroyed; the dead list's storage is kept for the next time.
    std::vector<std::unique_ptr<RoutineRecord>> dead;
    dead.swap(deadRoutines_);
    for (auto& r : routines_) {
        if ((r->finished || r->stopped) && !r->running) dead.push_back(std::move(r));
    }
    // Records moved to the dead list left null pointers behind, which are what this removes.
    std::erase(routines_, nullptr);
    for (auto& r : dead) {
        if (r->root) {
            auto h = r->root;
            r->root = {};
            h.destroy();
        }
        *r = RoutineRecord{};
        spareRoutines_.push_back(std::move(r));
    }
    dead.clear();
    if (deadRoutines_.capacity() < dead.capacity()) deadRoutines_.swap(dead);
}

void World::Step() {
    // The clock moves first, so everything in the frame sees the same time.
    Time::Advance();
    RunHooks(Phase::PreUpdate);
    scenes_.ProcessPending();
    RunUpdates(false);
    RunRoutines(false);
    RunHooks(Phase::Animation);
    RunUpdates(true);
    RunHooks(Phase::Layout);
    RunHooks(Phase::Render);
    RunHooks(Phase::EndOfFrame);
    RunRoutines(true);
    FlushDestroyed();
    // Destroying components kills their routines, so the records are collected once more.
    CollectRoutines();
    if (updateListDirty_) CompactUpdateList();
    // No hook is running at this point, so marked ones can be freed.
    std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    // Runs after the clean-up, so anything a Present hook queues for destruction waits until the
    // end of the next frame.
    RunHooks(Phase::Present);
}

void World::StepFrames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

}  // namespace platform

/*
 * Keeps the object tree consistent: parent and child links, active state, attached components and
 * world transforms. A root stores its scene and is listed in that scene's roots_, while a child
 * has a parent instead and finds its scene by walking up; Create and SetParent update both sides
 * of these links. SetActive and SetParent lead to RefreshActive, which stores the combined state
 * and sends a change down the tree through NotifyActivation. Destruction and component removal are
 * handed to the world.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string_view name) : world_(&world), name_(name) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string_view name, SceneObject* parent) {
    World& world = parent ? parent->GetWorld() : World::Current();
    SceneObject* o = world.NewObject(name);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // Copying the parent's state is enough, because activeSelf_ starts out true.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        for (auto& c : parent->components_) c->OnTransformChildrenChanged();
    } else {
        Scene* scene = world.Scenes().Target();
        o->scene_ = scene;
        scene->roots_.push_back(o);
    }
    return o;
}

void SceneObject::Destroy(SceneObject* object) {
    if (object) object->world_->QueueDestroy(object);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
    if (object) object->world_->DestroyNow(object);
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void SceneObject::SetScene(Scene* scene) { scene_ = scene; }

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Returns the list itself, so callers can reorder it in place; null for a root without a scene.
std::vector<SceneObject*>* SceneObject::Siblings() const {
    if (parent_) return &parent_->children_;
    Scene* s = GetScene();
    return s ? &s->roots_ : nullptr;
}

// The result 0 means first place, but also an object that is in no list.
int SceneObject::GetSiblingIndex() const {
    const std::vector<SceneObject*>* list = Siblings();
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>* list = Siblings();
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), this);
    if (it == list->end()) return;
    list->erase(it);
    // Clamped after the erase, when the list holds only the others: of 4 siblings 3 remain, so an
    // index of 9 becomes 3 and puts the object last.
    const int clamped = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + clamped, this);
    Touch();
    if (parent_) {
        for (auto& c : parent_->components_) c->OnTransformChildrenChanged();
    }
}

void SceneObject::SetAsLastSibling() {
    const std::vector<SceneObject*>* list = Siblings();
    // The list still contains this object, so size - 1 is the end position once it has been taken
    // out.
    SetSiblingIndex(list ? static_cast<int>(list->size()) - 1 : 0);
}

// Goes down one name at a time without backtracking: where siblings share a name, only the first
// is followed. "Window/Name" steps to the child Window and then to its child Name. An empty path
// gives this object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : cur->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

// Searches the whole subtree of one child before turning to the next, so a deep match under an
// earlier child wins over a later direct child.
SceneObject* SceneObject::FindDeep(std::string_view name) const {
    for (SceneObject* child : children_) {
        if (child->name_ == name) return child;
        if (SceneObject* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

// An object does not count as its own child, so SetParent tests that case separately.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    // Null for both parents is a change only while the object has no scene; such an object goes on
    // to be given one.
    if (parent == parent_ && (parent || scene_)) return;
    // A cycle would make the walks up the parent chain, such as GetScene, run forever.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("Cannot make '" + name_ + "' a child of its own descendant");
        return;
    }
    // Position, scale and scene all depend on the parent chain, so they are read before the links
    // change.
    const Vector3 worldPos = Position();
    const Vector3 worldScale = LossyScale();
    Scene* scene = GetScene();
    SceneObject* oldParent = parent_;
    if (oldParent) {
        std::erase(oldParent->children_, this);
    } else if (scene) {
        std::erase(scene->roots_, this);
    }
    parent_ = parent;
    if (parent) {
        scene_ = nullptr;
        parent->children_.push_back(this);
    } else {
        // A detached child stays in the scene it was in; the target scene is used only if it had
        // none.
        scene_ = scene ? scene : world_->Scenes().Target();
        scene_->roots_.push_back(this);
    }
    if (keepWorldPosition) {
        SetPosition(worldPos);
        // The new parent's scale is divided out per axis: a world scale of 6 under a parent scale
        // of 2 gives 3 locally. An axis where the parent's scale is zero takes the world value
        // undivided. The local rotation stays as it was.
        const Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    Touch();
    // Needs the new parent link in place, since the state is worked out from the new parent.
    RefreshActive();
    if (oldParent) {
        for (auto& c : oldParent->components_) c->OnTransformChildrenChanged();
    }
    if (parent) {
        for (auto& c : parent->components_) c->OnTransformChildrenChanged();
    }
    // Tells the components of the whole subtree, this object's first. The index loop allows for a
    // callback that adds a component.
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnTransformParentChanged();
        for (SceneObject* child : o->children_) stack.push_back(child);
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// An object is active when its own flag is set, its parent is active and it is not being
// destroyed. Stopping when nothing changed spares whole subtrees: a child that is switched off
// itself stays untouched when its parent is toggled.
void SceneObject::RefreshActive() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_) && !destroying_;
    if (now == activeInHierarchy_) return;
    // Stored before the notification, because callbacks and children read the new state from here.
    activeInHierarchy_ = now;
    NotifyActivation(now);
}

void SceneObject::NotifyActivation(bool nowActive) {
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!nowActive) world_->StopRoutinesOf(c);
        c->Refresh();
        // The nested call has already told the components and children about the newer state, so
        // carrying on would repeat an outdated one.
        if (activeInHierarchy_ != nowActive) return;  // a callback switched us again
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

// The owner, the world and the place in components_ are set before Refresh, so anything that
// Refresh sets off finds the component attached.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->world_ = world_;
    components_.push_back(std::move(component));
    world_->RegisterComponent(c);
    c->Refresh();
}

bool SceneObject::IsRemoved(const Component* c) { return c->removed_; }

void SceneObject::RemoveComponent(Component* component) {
    // Null, or a component of another object, is ignored.
    if (component && component->owner_ == this) world_->QueueRemove(component);
}

Matrix4 SceneObject::LocalMatrix() const {
    return Matrix4::TRS(localPosition_, localEuler_, localScale_);
}

Matrix4 SceneObject::WorldMatrix() const {
    // Multiplied up to the root on every call, with nothing cached, so the cost grows with depth.
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 SceneObject::Position() const {
    // The local position is in the parent's space, so this object's own rotation and scale play no
    // part.
    return parent_ ? parent_->WorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->WorldMatrix().InverseAffine().MultiplyPoint(world) : world;
    Touch();
}

// Multiplies the scales per axis up to the root, leaving rotation out: a parent of 2 and a local 3
// give 6.
Vector3 SceneObject::LossyScale() const {
    const Vector3 p = parent_ ? parent_->LossyScale() : Vector3::One();
    return Vector3::Scale(p, localScale_);
}

}  // namespace platform

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FastCast.h"
#include "platform/core/Object.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector3.h"

namespace platform {

class Component;
class Scene;
class World;

// A node of the object tree: a name, a place among its parent's children, an active flag, a
// local transform (position, Euler rotation in degrees, scale) and a list of components. The
// world owns every object; parents refer to their children by pointer.
class SceneObject final : public Object {
public:
    // Makes an object in the world. Without a parent it becomes a root of the scene being built,
    // or else of the active scene.
    static SceneObject* Create(std::string_view name = "GameObject", SceneObject* parent = nullptr);
    // Destroys the object with its children and components at the end of the frame.
    static void Destroy(SceneObject* object);
    // Destroys at once. Never call it on an object whose routine is running.
    static void DestroyImmediate(SceneObject* object);

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string ToString() const override { return name_ + " (GameObject)"; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    World& GetWorld() const { return *world_; }
    Scene* GetScene() const;
    bool IsDestroying() const { return destroying_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    // Moves the object under another parent (nullptr: a root of its scene), appended as the last
    // child. With keepWorldPosition the world position and scale are kept.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    const std::vector<SceneObject*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of names separated by '/', e.g. "Window/Name/Text".
    SceneObject* Find(std::string_view path) const;
    // The nearest descendant with that name, depth first.
    SceneObject* FindDeep(std::string_view name) const;
    bool IsChildOf(const SceneObject* ancestor) const;
    // Names from the root down, joined with '/'.
    std::string Path() const;

    // Active state.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = FastCast::To<T>(c.get()); t && !IsRemoved(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = FastCast::To<T>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Removes a component at the end of the frame.
    void RemoveComponent(Component* component);

    // Local transform.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
    const Vector3& LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const Vector3& e) { localEuler_ = e; Touch(); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }
    Matrix4 LocalMatrix() const;
    Matrix4 WorldMatrix() const;
    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Vector3 LossyScale() const;
    // Grows on every change of this object's transform; layout caches compare it.
    uint32_t TransformRevision() const { return revision_; }

private:
    friend class World;
    friend class Component;
    friend class SceneManager;

    SceneObject(World& world, std::string_view name);
    void Attach(std::unique_ptr<Component> component);
    static bool IsRemoved(const Component* c);
    void RefreshActive();
    void NotifyActivation(bool nowActive);
    void SetScene(Scene* scene);
    // The list this object is ordered in: its parent's children, or its scene's roots.
    std::vector<SceneObject*>* Siblings() const;
    void Touch() { ++revision_; }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = FastCast::To<T>(c.get()); t && !IsRemoved(c.get())) out.push_back(t);
        }
        for (SceneObject* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    size_t worldIndex_ = 0;  // place in the world's object list
    std::string name_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    int layer_ = 0;
    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::One();
    uint32_t revision_ = 0;
};

}  // namespace platform

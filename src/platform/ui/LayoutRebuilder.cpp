/*
 * Finds the topmost object of each registered controller's layout and rebuilds it in four walks.
 * Sizes are calculated from the children up, then applied from the parent down, for the horizontal
 * axis and then for the vertical.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/FastCast.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

std::vector<Component*>& Controllers() {
    static std::vector<Component*> all;
    return all;
}

bool HasGroup(const SceneObject* o) {
    for (const auto& c : o->Components()) {
        if (FastCast::To<const LayoutGroup>(c.get()) && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Children go first, because a group sums up what they report. Without an active group the walk
// stops here, though the object's own elements are still calculated.
void Calculate(SceneObject* o, int axis) {
    if (!o->ActiveInHierarchy()) return;
    if (HasGroup(o)) {
        for (SceneObject* child : o->Children())
            Calculate(child, axis);
    }
    for (size_t i = 0; i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        auto* e = FastCast::To<ILayoutElement>(c);
        if (!e || !c->IsActiveAndEnabled()) continue;
        if (axis == 0) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    }
}

void Control(SceneObject* o, int axis) {
    if (!o->ActiveInHierarchy()) return;
    bool any = false;
    // Self controllers first (they size their own rectangle), then the groups, which place the
    // children inside that size; then the children.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < o->Components().size(); ++i) {
            Component* c = o->Components()[i].get();
            auto* l = FastCast::To<ILayoutController>(c);
            if (!l || !c->IsActiveAndEnabled() || l->ControlsChildren() != (pass == 1)) continue;
            any = true;
            if (axis == 0) {
                l->SetLayoutHorizontal();
            } else {
                l->SetLayoutVertical();
            }
        }
    }
    // An object with no active controller ends the walk; a registered controller further down is
    // reached through a root of its own.
    if (!any) return;
    for (SceneObject* child : o->Children())
        Control(child, axis);
}

// Widths are final before heights are calculated, so a height that depends on width, such as
// wrapped text, sees the right one.
void Rebuild(SceneObject* root) {
    Calculate(root, 0);
    Control(root, 0);
    Calculate(root, 1);
    Control(root, 1);
}

// Climbs while the direct parent has an active group. One parent without a group ends the climb,
// even if a group sits above it.
SceneObject* LayoutRoot(SceneObject* o) {
    SceneObject* root = o;
    for (SceneObject* p = o->Parent(); p && HasGroup(p); p = p->Parent())
        root = p;
    return root;
}

}  // namespace

void LayoutRebuilder::Register(Component* controller) {
    Controllers().push_back(controller);
    UiSystem::Ensure();
}

void LayoutRebuilder::Unregister(Component* controller) {
    std::erase(Controllers(), controller);
}

void LayoutRebuilder::RebuildAll() {
    // Static so that its storage is reused from frame to frame.
    static std::vector<SceneObject*> roots;
    roots.clear();
    for (Component* c : Controllers()) {
        SceneObject* root = LayoutRoot(c->Owner());
        // Controllers in one layout share a root, which is rebuilt once.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Inner roots (a fitter inside a laid-out child that is no group) after the outer ones.
    std::sort(roots.begin(), roots.end(), [](SceneObject* a, SceneObject* b) {
        // Depth counts the object and its ancestors, so a scene root has 1 and sorts first. Inner
        // roots then work from sizes the outer ones have already set.
        int da = 0, db = 0;
        for (SceneObject* p = a; p; p = p->Parent())
            ++da;
        for (SceneObject* p = b; p; p = p->Parent())
            ++db;
        return da < db;
    });
    for (SceneObject* r : roots)
        Rebuild(r);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && rect->Owner()) Rebuild(LayoutRoot(rect->Owner()));
}

}  // namespace platform

/*
 * Works out a group setting for an object by walking up its parents on each query, with nothing
 * cached. Groups are found through the canvasGroup pointer on each RectTransform, which OnEnable
 * sets and OnDisable clears.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

template <class F>
void ForGroups(const SceneObject* object, F&& f) {
    for (const SceneObject* o = object; o; o = o->Parent()) {
        const RectTransform* rt = RectTransform::Of(o);
        const CanvasGroup* g = rt ? rt->canvasGroup : nullptr;
        if (!g || !g->IsActiveAndEnabled()) continue;
        if (!f(*g)) return;
        // Tested after f has run, so a group that ignores its parents still counts itself.
        if (g->IgnoreParentGroups()) return;
    }
}

}  // namespace

// Alphas multiply: groups of 0.5 and 0.4 above an object give 0.2, and no groups give 1.
float CanvasGroup::AlphaAt(const SceneObject* object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject* object) {
    bool ok = true;
    // The first group that says no settles the answer and ends the walk.
    ForGroups(object, [&](const CanvasGroup& g) {
        ok = g.Interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject* object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        ok = g.BlocksRaycasts();
        return ok;
    });
    return ok;
}

void CanvasGroup::OnEnable() {
    RectTransform::Ensure(Owner())->canvasGroup = this;
}

void CanvasGroup::OnDisable() {
    // The pointer is cleared only if it still names this group, so another group that has since
    // taken the slot keeps it.
    if (RectTransform* rt = RectTransform::Of(Owner()); rt && rt->canvasGroup == this)
        rt->canvasGroup = nullptr;
}

void CanvasGroup::Bind(Binder& b) {
    b.Value("alpha", alpha_);
    b.Value("interactable", interactable_);
    b.Value("blocksRaycasts", blocksRaycasts_);
    b.Value("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace platform

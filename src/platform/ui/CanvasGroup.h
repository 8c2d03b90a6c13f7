#pragma once

#include "platform/core/Component.h"

namespace platform {

class Binder;
class SceneObject;

// Fades, disables and hides from the pointer a whole subtree: its alpha multiplies the alpha of
// every graphic below, interactable false makes every selectable below not interactable, and
// blocksRaycasts false lets pointer hits pass through. ignoreParentGroups stops the groups
// above from counting.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Products over the enabled groups from the object up (stopping after one that ignores its
    // parents).
    static float AlphaAt(const SceneObject* object);
    static bool InteractableAt(const SceneObject* object);
    static bool BlocksRaycastsAt(const SceneObject* object);

    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform

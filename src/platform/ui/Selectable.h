/*
 * Declares the base for controls that react to pointer, selection and move events. Three flags,
 * for pointer inside, pointer down and selected, combine with the interactable test into one
 * SelectionState, which is computed on demand and not stored. Derived controls change the look by
 * overriding DoStateTransition, and the route of the selection by overriding the FindSelectableOn
 * methods. Overrides of OnEnable and OnDisable need to call the base versions, which keep the
 * shared list behind AllSelectables.
 */
#pragma once

#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/SpriteState.h"

namespace platform {

class Binder;
class Graphic;
class Image;

// A control that can be selected and moved to: it shows its state (normal, highlighted under
// the pointer, pressed, selected, disabled) through its target graphic's colour tint or a
// sprite swap, and moves the selection on move events by its navigation. It is interactable
// when its own flag is set and every canvas group above allows it.
class Selectable : public Component,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // The base DoStateTransition draws only ColorTint and SpriteSwap; None and Animation leave the
    // graphic alone.
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // The control's own flag alone; IsInteractable also takes the canvas groups into account.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool IsInteractable() const;
    const Navigation& GetNavigation() const { return navigation_; }
    // Needs no refresh, since navigation is read only when a move, a press or a search happens and
    // does not affect the look.
    void SetNavigation(const Navigation& n) { navigation_ = n; }
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    const SpriteState& GetSpriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s);
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);
    // The target graphic when it is an image.
    Image* GetImage() const;

    // The direction is in world space and need not have unit length. The navigation mode of this
    // control does not limit the search, apart from its part in wrapping.
    Selectable* FindSelectable(Vector3 direction) const;
    // OnMove goes through these four, so an override also changes what move events do.
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;
    // Makes this the event system's selected object.
    virtual void Select();
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool HasSelection() const { return hasSelection_; }

    // Lists enabled controls only, in the order they were enabled. It refers to the live list, so
    // enabling or disabling a control while looping over it invalidates the iterators.
    static const std::vector<Selectable*>& AllSelectables();

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void Bind(Binder& b);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    // To be called after any change to a field that affects the state or the look; it does nothing
    // while the control is inactive.
    void EvaluateAndTransitionToSelectionState();
    void InstantClearState();
    void Navigate(AxisEventData& eventData, Selectable* target);

private:
    Selectable* FindAlong(const Ref<Selectable>& explicitTarget, int modeBit,
                          Vector3 direction) const;

    bool interactable_ = true;
    Navigation navigation_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    // The result of IsInteractable at the last evaluation, which Update compares with the current
    // one.
    bool lastInteractable_ = true;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::Selectable::Transition, {"None", platform::Selectable::Transition::None},
               {"ColorTint", platform::Selectable::Transition::ColorTint},
               {"SpriteSwap", platform::Selectable::Transition::SpriteSwap},
               {"Animation", platform::Selectable::Transition::Animation})

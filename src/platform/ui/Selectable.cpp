/*
 * Keeps a selectable control's look in step with its pointer, selection and interactable flags,
 * and finds the neighbour a move event should go to. Event handlers and setters change a field and
 * then call EvaluateAndTransitionToSelectionState, which reduces the flags to one state and passes
 * it to DoStateTransition for a tint or a sprite. Enabled controls share one list: OnEnable adds
 * to it, OnDisable removes from it, and FindSelectable scores its entries by direction and
 * distance. Update polls for interactable changes that arrive from canvas groups.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Holds plain pointers and owns nothing. An entry lives from OnEnable to OnDisable, so a control
// that left without OnDisable would stay here as a dangling pointer for FindSelectable to follow.
std::vector<Selectable*>& Selectables() {
    static std::vector<Selectable*> all;
    return all;
}

// Scales dir until its larger component is 1 in size, which pushes the point out to the
// rectangle's border. For a 200 by 100 rectangle centred on the origin, dir (0.6, 0.8) becomes
// (0.75, 1) and gives (75, 50). A zero dir gives the centre, and a null rect gives the origin.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector3 dir) {
    if (!rect) return {};
    const float m = std::max(std::abs(dir.x), std::abs(dir.y));
    if (m > 0) dir = dir / m;
    const Rect r = rect->GetRect();
    return {r.center().x + r.width * dir.x * 0.5f, r.center().y + r.height * dir.y * 0.5f, 0};
}

}  // namespace

void Navigation::Bind(Binder& b) {
    b.Value("mode", mode);
    b.Value("wrapAround", wrapAround);
    b.OptionalRef("selectOnUp", selectOnUp);
    b.OptionalRef("selectOnDown", selectOnDown);
    b.OptionalRef("selectOnLeft", selectOnLeft);
    b.OptionalRef("selectOnRight", selectOnRight);
}

void ColorBlock::Bind(Binder& b) {
    b.Value("normalColor", normalColor);
    b.Value("highlightedColor", highlightedColor);
    b.Value("pressedColor", pressedColor);
    b.Value("selectedColor", selectedColor);
    b.Value("disabledColor", disabledColor);
    b.Value("colorMultiplier", colorMultiplier);
    b.Value("fadeDuration", fadeDuration);
}

void SpriteState::Bind(Binder& b) {
    b.Value("highlightedSprite", highlightedSprite);
    b.Value("pressedSprite", pressedSprite);
    b.Value("selectedSprite", selectedSprite);
    b.Value("disabledSprite", disabledSprite);
}

const std::vector<Selectable*>& Selectable::AllSelectables() {
    return Selectables();
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    EventSystem* es = EventSystem::Current();
    // A control that stops being interactable must not keep the selection, so it is given up
    // before the new state is worked out.
    if (!v && es && es->CurrentSelectedGameObject() == Owner()) es->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(Owner());
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& s) {
    spriteState_ = s;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    EvaluateAndTransitionToSelectionState();
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(targetGraphic_.Get());
}

// The order of the tests is the priority: a disabled control shows as disabled even while held
// down, and a selected one shows as selected even with the pointer over it.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!Owner()->ActiveInHierarchy()) return;
    Color tint = colors_.normalColor;
    // Stays null for Normal, which clears the override in sprite-swap mode and brings back the
    // image's own sprite.
    std::shared_ptr<Sprite> sprite;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            sprite = spriteState_.highlightedSprite;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            sprite = spriteState_.pressedSprite;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            sprite = spriteState_.selectedSprite;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            sprite = spriteState_.disabledSprite;
            break;
    }
    if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic_.Get()) {
            // Only the tint can fade. A sprite swap takes effect at once whatever instant says.
            g->CrossFadeColor(tint * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration,
                              true, true);
        }
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* img = GetImage()) img->SetOverrideSprite(sprite);
    }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // While inactive nothing is shown or recorded; OnEnable works the state out afresh.
    if (!IsActiveAndEnabled()) return;
    // Recorded here so that Update sees a difference once per change and does not restart the fade
    // on every frame.
    lastInteractable_ = IsInteractable();
    DoStateTransition(CurrentSelectionState(), false);
}

// Writes to the graphic directly, because DoStateTransition returns early when the owner is
// inactive in the hierarchy, as it can be during OnDisable. The tint goes back to white, not to
// normalColor, so the graphic is left with its own colour.
void Selectable::InstantClearState() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic_.Get()) g->CrossFadeColor(Color::White(), 0, true, true);
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* img = GetImage()) img->SetOverrideSprite(nullptr);
    }
}

// Measures from the edge of this rectangle that faces dir to the centre of each candidate, in
// world space. Returns null for a zero direction or when nothing suitable lies that way.
Selectable* Selectable::FindSelectable(Vector3 dir) const {
    const float len = dir.Magnitude();
    if (len <= 0) return nullptr;
    dir = dir / len;
    const Matrix4 world = Owner()->WorldMatrix();
    const Vector3 pos = world.MultiplyPoint(PointOnRectEdge(RectTransform::Of(Owner()), dir));
    // Wrapping applies only to the single-axis modes; in Automatic or Explicit mode the wrapAround
    // flag has no effect here.
    const bool wrap = navigation_.wrapAround && (navigation_.mode == Navigation::Mode::Vertical ||
                                                 navigation_.mode == Navigation::Mode::Horizontal);
    float best = -std::numeric_limits<float>::infinity(), bestFar = best;
    Selectable* pick = nullptr;
    Selectable* farPick = nullptr;
    for (Selectable* sel : Selectables()) {
        if (sel == this || !sel->IsInteractable() ||
            sel->navigation_.mode == Navigation::Mode::None)
            continue;
        const RectTransform* rt = RectTransform::Of(sel->Owner());
        const Vector3 center = rt ? Vector3(rt->GetRect().center()) : Vector3{};
        const Vector3 v = sel->Owner()->WorldMatrix().MultiplyPoint(center) - pos;
        const float dot = Vector3::Dot(dir, v);
        const float sq = Vector3::Dot(v, v);
        if (wrap && dot < 0) {
            // Candidates behind are kept as a wrap target, and the score grows with distance so
            // that the far end wins. Moving right, one 300 behind scores 300 * 90000 and beats one
            // 100 behind with 100 * 10000.
            const float score = -dot * sq;
            if (score > bestFar) {
                bestFar = score;
                farPick = sel;
            }
            continue;
        }
        // Beyond this test dot is positive, so v is not zero and the division by sq below has a
        // non-zero divisor.
        if (dot <= 0) continue;
        // Favours near and well-aligned candidates. Moving right, an offset of (100, 0) scores 100
        // / 10000 = 0.01 and (200, 0) scores 0.005, while the diagonal (50, 50) scores 50 / 5000 =
        // 0.01, level with the first. On a tie the earlier entry in the list stays.
        const float score = dot / sq;
        if (score > best) {
            best = score;
            pick = sel;
        }
    }
    // The wrap target counts only when nothing lies ahead.
    return wrap && !pick ? farPick : pick;
}

// Explicit navigation names the neighbour; Horizontal (bit 1) and Vertical (bit 2) search
// along their own axis only, Automatic along both.
Selectable* Selectable::FindAlong(const Ref<Selectable>& explicitTarget, int modeBit,
                                  Vector3 direction) const {
    // Explicit mode ends here even when no neighbour is set, so an empty slot stops the move and
    // does not fall back to a search.
    if (navigation_.mode == Navigation::Mode::Explicit) return explicitTarget.Get();
    if (static_cast<int>(navigation_.mode) & modeBit) return FindSelectable(direction);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    return FindAlong(navigation_.selectOnLeft, 1, {-1, 0, 0});
}

Selectable* Selectable::FindSelectableOnRight() const {
    return FindAlong(navigation_.selectOnRight, 1, {1, 0, 0});
}

Selectable* Selectable::FindSelectableOnUp() const {
    return FindAlong(navigation_.selectOnUp, 2, {0, 1, 0});
}

Selectable* Selectable::FindSelectableOnDown() const {
    return FindAlong(navigation_.selectOnDown, 2, {0, -1, 0});
}

// With no target, or an inactive one, the event is left untouched.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (target && target->IsActiveAndEnabled()) eventData.SetSelectedObject(target->Owner());
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // Does nothing while the event system reports that it is already selecting, so a call made
    // from inside a selection change does not start another.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(Owner());
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    EventSystem* es = eventData.GetEventSystem();
    // Selecting needs an interactable control whose navigation is not None; the press itself is
    // recorded either way.
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None && es) {
        es->SetSelectedGameObject(Owner(), &eventData);
    }
    // Set even on a control that is not interactable, since CurrentSelectionState tests for
    // Disabled first.
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
    // A graphic that is already set is kept; otherwise the one on the same object is used.
    if (!targetGraphic_) targetGraphic_ = Owner()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Selectables().push_back(this);
    EventSystem* es = EventSystem::Current();
    // OnDisable cleared this flag, so it is read back from the event system in case the owner is
    // still the selected object.
    hasSelection_ = es && es->CurrentSelectedGameObject() == Owner();
    pointerDown_ = false;
    lastInteractable_ = IsInteractable();
    // Instant, so that a control appears in its proper state without fading into it.
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    std::erase(Selectables(), this);
    InstantClearState();
}

void Selectable::Update() {
    // Canvas groups above can change whether this is interactable without telling it.
    if (IsInteractable() != lastInteractable_) EvaluateAndTransitionToSelectionState();
}

void Selectable::Bind(Binder& b) {
    b.Value("interactable", interactable_);
    b.Value("navigation", navigation_);
    b.Value("transition", transition_);
    b.Value("colors", colors_);
    b.Value("spriteState", spriteState_);
    b.OptionalRef("targetGraphic", targetGraphic_);
}

}  // namespace platform

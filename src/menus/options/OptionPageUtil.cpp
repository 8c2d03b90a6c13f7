/*
 * Connects rows to their pages and interprets the events that come back. A page calls BindRow for
 * its rows while it wakes, and its move callback later hands the event to StepGaugeUpDown or
 * Direction. The helpers hold no state, and they skip a null row or a missing component instead of
 * failing.
 */
#include "menus/options/OptionPageUtil.h"

#include "input/UiMoveHandler.h"
#include "input/UiSelectHandler.h"
#include "input/UiSubmitHandler.h"
#include "menus/options/GaugeButtonBase.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Selectable.h"

void OptionPageUtil::BindRow(platform::Selectable* row, IUISelectHandlerCallback* owner,
                             int32_t arg, EventCallback submit, EventCallback move) {
    if (!row) return;
    platform::SceneObject* object = row->Owner();
    if (auto* handler = object->GetComponent<UiSelectHandler>()) handler->SetListener(owner, arg);
    if (submit) {
        if (auto* handler = object->GetComponent<UiSubmitHandler>()) {
            handler->AddListener(std::move(submit));
        }
    }
    if (move) {
        if (auto* handler = object->GetComponent<UiMoveHandler>()) {
            // The listener takes an AxisEventData while the callback takes its base type, so the
            // lambda adapts one to the other; Direction later recovers the derived event by a
            // dynamic cast.
            handler->AddListener(
                [callback = std::move(move)](platform::AxisEventData& e) { callback(e); });
        }
    }
}

void OptionPageUtil::SetAlpha(platform::SceneObject* row, float alpha) {
    if (!row) return;
    if (auto* group = row->GetComponent<platform::CanvasGroup>()) group->SetAlpha(alpha);
}

// A missing row reads as 0, but a row without a canvas group reads as 1, fully opaque.
float OptionPageUtil::Alpha(const platform::SceneObject* row) {
    if (!row) return 0;
    const auto* group = row->GetComponent<platform::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

bool OptionPageUtil::IsPointer(const platform::BaseEventData& eventData) {
    return dynamic_cast<const platform::PointerEventData*>(&eventData) != nullptr;
}

platform::MoveDirection OptionPageUtil::Direction(const platform::BaseEventData& eventData) {
    const auto* axis = dynamic_cast<const platform::AxisEventData*>(&eventData);
    return axis ? axis->moveDir : platform::MoveDirection::None;
}

void OptionPageUtil::StepGaugeUpDown(platform::Selectable* row,
                                     platform::BaseEventData& eventData) {
    const platform::MoveDirection dir = Direction(eventData);
    // Left and Right stop here, so a page laid out in columns can use them to move between the
    // columns.
    if (dir != platform::MoveDirection::Up && dir != platform::MoveDirection::Down) return;
    if (!row) return;
    if (auto* gauge = row->Owner()->GetComponent<GaugeButtonBase>()) {
        gauge->OnButtonMoveValueChange(
            dir == platform::MoveDirection::Up ? GaugePlusMinus::Plus : GaugePlusMinus::Minus,
            eventData);
    }
}

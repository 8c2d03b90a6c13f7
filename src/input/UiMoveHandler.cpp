/*
 * Hands move events to the one callback; without one they are dropped.
 */
#include "input/UiMoveHandler.h"

#include "platform/ui/AxisEventData.h"

void UiMoveHandler::OnMove(platform::AxisEventData& eventData) {
    if (callback) callback(eventData);
}

void UiMoveHandler::Bind(platform::Binder&) {}

#include "input/UiMoveHandler.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/AxisEventData.h"

ADV_REGISTER_COMPONENT(UiMoveHandler)

void UiMoveHandler::OnMove(platform::AxisEventData& eventData) {
    if (callback) callback(eventData);
}

void UiMoveHandler::Bind(platform::Binder&) {}

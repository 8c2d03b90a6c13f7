#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class AxisEventData;
class Binder;
}  // namespace platform

// Passes the move events of its selected control (with their direction) to one callback: a
// gauge on an options page changes with left and right this way.
class UiMoveHandler final : public platform::Component, public platform::IMoveHandler {
public:
    using Callback = std::function<void(platform::AxisEventData&)>;

    void AddListener(Callback plain) { callback = std::move(plain); }
    void OnMove(platform::AxisEventData& eventData) override;
    void Bind(platform::Binder& b);

private:
    Callback callback;
};

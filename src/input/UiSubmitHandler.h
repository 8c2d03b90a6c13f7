/*
 * Declares a component that treats a submit and a pointer click alike, so its callback can tell
 * them apart only by the event's type.
 */
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class Binder;
}

// Passes submits of its control, and pointer clicks on it, to one callback.
class UiSubmitHandler final : public platform::Component,
                              public platform::ISubmitHandler,
                              public platform::IPointerClickHandler {
public:
    using Callback = std::function<void(platform::BaseEventData&)>;

    // Replaces the callback held before; an empty one makes both events do nothing.
    void AddListener(Callback plain) { callback = std::move(plain); }
    void OnSubmit(platform::BaseEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;
    void Bind(platform::Binder& b);

private:
    Callback callback;
};

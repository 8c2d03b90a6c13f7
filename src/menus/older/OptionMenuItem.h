#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class Binder;
class EventSystem;
class Image;
class Sprite;
}  // namespace platform

// An item of the older option pages: its title image shows selectedSprite while it is
// selected. Base of the on/off switch and the gauge.
class OptionMenuItem : public platform::Component,
                       public platform::ISelectHandler,
                       public platform::IDeselectHandler {
public:
    platform::Ref<platform::Image> title;
    std::shared_ptr<platform::Sprite> selectedSprite;
    platform::Ref<platform::EventSystem> eventSystem;

    // Makes this item the event system's selected object.
    void SelectThis();
    void OnSelect(platform::BaseEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;
    const std::shared_ptr<platform::Sprite>& OriginalSprite() const { return originalSprite; }

    void BindItem(platform::Binder& b);

protected:
    void Awake() override;

    std::shared_ptr<platform::Sprite> originalSprite;
};

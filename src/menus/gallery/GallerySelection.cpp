#include "menus/gallery/GallerySelection.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace {

platform::Routine SelectNextFrame(platform::Ref<platform::Selectable> target) {
    co_await platform::NextFrame{};
    if (platform::Selectable* s = target.Get()) s->Select();
}

}  // namespace

void GallerySelection::Select(platform::Component& host, platform::Selectable* target) {
    if (!target) return;
    platform::EventSystem* events = platform::EventSystem::Current();
    if (events && events->AlreadySelecting() && host.IsActiveAndEnabled()) {
        host.StartRoutine(SelectNextFrame(platform::Ref<platform::Selectable>(target)));
        return;
    }
    target->Select();
}

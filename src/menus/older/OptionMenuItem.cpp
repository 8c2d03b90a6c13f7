/*
 * Swaps an item's title image between two sprites as selection comes and goes, and lets code
 * request that selection. Awake has to run before the first selection, since it records the sprite
 * that deselection restores.
 */
#include "menus/older/OptionMenuItem.h"

#include "platform/assets/Binder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

void OptionMenuItem::BindItem(platform::Binder& b) {
    b.OptionalRef("title", title);
    b.Value("selectedSprite", selectedSprite);
    b.OptionalRef("eventSystem", eventSystem);
}

void OptionMenuItem::Awake() {
    if (title) originalSprite = title->GetSprite();
}

void OptionMenuItem::SelectThis() {
    // A bound event system wins over the current one; with neither, the request is dropped.
    platform::EventSystem* es = eventSystem ? eventSystem.Get() : platform::EventSystem::Current();
    if (es) es->SetSelectedGameObject(Owner());
}

void OptionMenuItem::OnSelect(platform::BaseEventData&) {
    if (title) title->SetSprite(selectedSprite);
}

void OptionMenuItem::OnDeselect(platform::BaseEventData&) {
    if (title) title->SetSprite(originalSprite);
}

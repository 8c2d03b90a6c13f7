/*
 * Keeps a boolean and redraws a pair of images after each input that changes it. Awake takes the
 * inactive sprites from the images themselves, so the images must be bound by then and not yet
 * drawn over.
 */
#include "menus/older/OptionMenuItemBoolean.h"

#include "platform/assets/Binder.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/Image.h"

void OptionMenuItemBoolean::Bind(platform::Binder& b) {
    BindItem(b);
    std::vector<platform::Ref<platform::Image>> images;
    b.Refs("offOn", images);
    // Copies only as many entries as both sides hold: a third image is ignored, and a missing one
    // leaves its slot empty for the null checks in Draw.
    for (size_t i = 0; i < images.size() && i < offOn.size(); ++i)
        offOn[i] = images[i];
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
    b.Value("activeSprites", sprites);
    for (size_t i = 0; i < sprites.size() && i < activeSprites.size(); ++i)
        activeSprites[i] = sprites[i];
    b.Value("value", value);
    b.Method("OnEnableClick", [this] { OnEnableClick(); });
    b.Method("OnDisableClick", [this] { OnDisableClick(); });
}

void OptionMenuItemBoolean::Awake() {
    OptionMenuItem::Awake();
    // Read before Draw, which would otherwise have replaced these sprites with active ones.
    for (size_t i = 0; i < offOn.size(); ++i)
        deactiveSprites[i] = offOn[i] ? offOn[i]->GetSprite() : nullptr;
    Draw();
}

void OptionMenuItemBoolean::Draw() {
    // Slot 0 stands for off: with value false it gets activeSprites[0] while slot 1 gets
    // deactiveSprites[1].
    if (offOn[0]) offOn[0]->SetSprite(value ? deactiveSprites[0] : activeSprites[0]);
    if (offOn[1]) offOn[1]->SetSprite(value ? activeSprites[1] : deactiveSprites[1]);
}

void OptionMenuItemBoolean::OnMove(platform::AxisEventData& eventData) {
    // Either direction toggles, so Left on a switch that is already off turns it on.
    if (eventData.moveDir != platform::MoveDirection::Left &&
        eventData.moveDir != platform::MoveDirection::Right)
        return;
    value = !value;
    Draw();
}

void OptionMenuItemBoolean::OnSubmit(platform::BaseEventData&) {
    value = !value;
    Draw();
}

void OptionMenuItemBoolean::OnEnableClick() {
    value = true;
    Draw();
}

void OptionMenuItemBoolean::OnDisableClick() {
    value = false;
    Draw();
}

/*
 * Turns the script's status values into icon sprites and finds sprites by name. SetOptionIcon
 * passes each option's own image and sprite list to OptionIconVal, except for et_t, whose image is
 * only switched on or off. The functions that do this are static and keep no state, and a null
 * option or image is skipped.
 */
#include "phone/PhoneCallOption.h"

#include "platform/assets/Binder.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void PhoneCallOption::OptionIconVal(platform::Image* image,
                                    const std::vector<std::shared_ptr<platform::Sprite>>& sprites,
                                    int val) {
    if (!image) return;
    // A negative value names no state; it hides the icon rather than index before the list.
    if (val <= 0 || static_cast<size_t>(val) > sprites.size()) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    // Values count from 1 and the list from 0: with three sprites, 3 shows index 2, while 4 was
    // hidden above.
    image->SetSprite(sprites[static_cast<size_t>(val) - 1]);
}

void PhoneCallOption::SetOptionIcon(PhoneCallOption* connection, PhoneCallOption* wifi,
                                    PhoneCallOption* battery, PhoneCallOption* et_t,
                                    int connectionVal, int wifiVal, int batteryVal, int et_tVal) {
    if (connection) OptionIconVal(connection->icon.Get(), connection->images, connectionVal);
    if (wifi) OptionIconVal(wifi->icon.Get(), wifi->images, wifiVal);
    if (battery) OptionIconVal(battery->icon.Get(), battery->images, batteryVal);
    if (et_t) {
        if (platform::Image* image = et_t->icon.Get()) image->SetEnabled(et_tVal != 0);
    }
}

std::shared_ptr<platform::Sprite> PhoneCallOption::SearchSpriteName(
    const std::vector<std::shared_ptr<platform::Sprite>>& sprites, std::string_view fileName) {
    for (const auto& sprite : sprites) {
        // The null test must come first, as the list may hold empty entries.
        if (sprite && sprite->Name() == fileName) return sprite;
    }
    return nullptr;
}

void PhoneCallOption::Bind(platform::Binder& b) {
    b.Ref("icon", icon);
    b.Value("images", images);
}

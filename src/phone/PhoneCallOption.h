#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class Sprite;
}  // namespace platform

// One status-bar icon of a phone face (connection, wifi, battery, or the et_t mark) with its
// states in script order: value 1 is the first sprite.
class PhoneCallOption final : public platform::Component {
public:
    // Value 0, a negative value or one past the list hides the icon; otherwise it shows sprite
    // number val - 1.
    static void OptionIconVal(platform::Image* image,
                              const std::vector<std::shared_ptr<platform::Sprite>>& sprites,
                              int val);
    // The four icons of a face from the script's values. The et_t mark only shows or hides (any
    // value but 0 shows it); its sprite never changes.
    static void SetOptionIcon(PhoneCallOption* connection, PhoneCallOption* wifi,
                              PhoneCallOption* battery, PhoneCallOption* et_t, int connectionVal,
                              int wifiVal, int batteryVal, int et_tVal);

    // The first sprite of the list with exactly this name (letter case counts), or nullptr.
    static std::shared_ptr<platform::Sprite> SearchSpriteName(
        const std::vector<std::shared_ptr<platform::Sprite>>& sprites, std::string_view fileName);

    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> icon;
    std::vector<std::shared_ptr<platform::Sprite>> images;
};

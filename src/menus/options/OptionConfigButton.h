#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// An action row of the key assignment page: the image that shows its key's icon.
class OptionConfigButton final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> buttonImage;
};

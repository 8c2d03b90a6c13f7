#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class SceneObject;
}  // namespace platform

// One entry of the memorabilia grid: the picture of an obtained entry, or the cover of a missing
// one.
class MemorabiliaItem final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    // Holds the image that shows the memorabilia's picture.
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::SceneObject> unknown;
};

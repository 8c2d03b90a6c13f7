#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class RawImage;
class SceneObject;
class Text;
}  // namespace platform

// The parts of one save-slot button: what a used slot shows (thumbnail and date) and what an
// empty one shows.
class SaveDataButton final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> dataObj;
    platform::Ref<platform::SceneObject> noDataObj;
    platform::Ref<platform::RawImage> thumbnailImage;
    platform::Ref<platform::Text> timeText;
};

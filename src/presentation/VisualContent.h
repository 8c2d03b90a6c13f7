#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class SceneObject;
class Text;
}  // namespace platform

// The preview of a choice with a preview: a background with its motions, the picture and the
// summary text of the entry chosen.
class VisualContent final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> bgObject;
    platform::Ref<platform::Image> summaryImage;
    platform::Ref<platform::Text> summaryText;
};

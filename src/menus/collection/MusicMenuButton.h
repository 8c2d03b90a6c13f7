#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class Sprite;
class Text;
}  // namespace platform

// One row of the music room's list: number, title and a play or stop mark.
class MusicMenuButton final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    // The mark shows the stop picture while the track plays, the play picture otherwise.
    void SelectButtonPlayIconChange(bool isPlay);

    platform::Ref<platform::Text> numberText;
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Image> playIcon;
    std::shared_ptr<platform::Sprite> playImage;
    std::shared_ptr<platform::Sprite> stopImage;
};

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Image;
class SceneObject;
class Text;
}  // namespace platform

// The parts of one chapter entry of the episode selection that its panel fills from the
// episode's catalogue record. Every part is optional: a panel fills only those it uses (the
// common and extra entries the thumbnail, the title and the NEW mark; the character entries all
// of them; the finale entry its pictures and title).
class GameStartMenuEpisodeContent final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> bgImage;
    platform::Ref<platform::Image> thumbnail;
    platform::SceneObject* newIcon = nullptr;
    platform::Ref<platform::Text> characterName;
    platform::Ref<platform::Text> episodeName;
    platform::Ref<platform::Text> summaryText;
    // Shown for an open episode, and in its place for a locked one.
    platform::SceneObject* defaultObj = nullptr;
    platform::SceneObject* unopenObj = nullptr;
};

#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class Image;
class SceneObject;
class Text;
}  // namespace platform

class RectMotion;
class RippleMotion;

// The parts of one button of a choice template that the choice fills in and animates.
class ChoiceButton final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    // Writes the entry's text (in `readColor` when `readColoured`) and gives the background
    // `bgColor`.
    void ShowEntry(const std::string& text, bool readColoured, const platform::Color& readColor,
                   const platform::Color& bgColor);

    // The rect motion of the button's background, or nullptr.
    static RectMotion* BackgroundMotion(platform::SceneObject* button);
    // A button that was not chosen: after `wait` frames its background folds away and it fades
    // out from `fromAlpha`.
    static void HideUnchosen(platform::SceneObject* button, int wait, float fromAlpha);
    // The decided button fades out from opaque after `wait` frames and gives the input back when
    // it has; the frames until it has gone (`wait` when it has no fade).
    static int FadeOutDecided(platform::SceneObject* button, int wait);

    platform::Ref<platform::Image> bgImage;
    platform::Ref<platform::Text> choiceText;
    platform::Ref<RippleMotion> rippleMotion;
};

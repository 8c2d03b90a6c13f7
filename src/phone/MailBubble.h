#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// What a bubble of a phone thread shares, a text bubble (MailContents) or a picture bubble
// (MailImageContents): the sender icon, the read mark shown a little after the bubble, the
// frames its growth takes with the sizes it grows between, the row's height and the fade-in of
// the whole bubble.
class MailBubble : public platform::Component {
public:
    void ParentAlphaMotion(float startVal, float endVal, int frame);
    void WaitShowReadIcon(int waitFrame);

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Text> readIcon;
    int frameTime = 15;
    platform::Vector3 startSize{0.5f, 0.5f, 1};
    platform::Vector3 endSize{1, 1, 1};

protected:
    // The height of the image's sprite, 0 without one.
    static float SpriteHeight(const platform::Image* image);
    float IconHeight() const { return SpriteHeight(icon.Get()); }
    // The bubble's own row takes this height.
    void SetOwnHeight(float height);

private:
    platform::Routine Alpha(float from, float to, int frame);
    platform::Routine ReadMark(int waitFrame);
};

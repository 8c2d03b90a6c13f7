#pragma once

#include "phone/MailBubble.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// The picture bubble of the mail thread: like a text bubble, with the template's picture in
// place of the body. A template without a picture neither grows nor fades.
class MailImageContents final : public MailBubble {
public:
    void ContentsScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize, int frame);

    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> image;

protected:
    void Start() override;

private:
    float PictureHeight() const { return SpriteHeight(image.Get()); }
    platform::Routine Scale(platform::Vector3 from, platform::Vector3 to, int frame);
};

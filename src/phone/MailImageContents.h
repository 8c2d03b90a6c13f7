#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Image;
class Text;
}  // namespace platform

// The picture bubble of the mail thread: like a text bubble, with the template's picture in
// place of the body. A template without a picture neither grows nor fades.
class MailImageContents final : public platform::Component {
public:
    void ContentsScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize, int frame);
    void ParentAlphaMotion(float startVal, float endVal, int frame);
    void WaitShowReadIcon(int waitFrame);

    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Text> readIcon;
    int frameTime = 15;
    platform::Vector3 startSize{0.5f, 0.5f, 1};
    platform::Vector3 endSize{1, 1, 1};

protected:
    void Start() override;

private:
    float IconHeight() const;
    float PictureHeight() const;
    void SetOwnHeight(float height);
    platform::Routine Scale(platform::Vector3 from, platform::Vector3 to, int frame);
    platform::Routine Alpha(float from, float to, int frame);
    platform::Routine ReadMark(int waitFrame);
};

#pragma once

#include <string>

#include "phone/MailBubble.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace platform {
class Binder;
class Image;
class SceneObject;
class Text;
}  // namespace platform

// One bubble of a phone thread, or the typing indicator: the sender icon beside a body that
// holds the message text, growing and fading in on its first frame (InOutSine, PhoneMotion's
// steps), with the read mark, where the template has one, shown a little later.
class MailContents final : public MailBubble {
public:
    static constexpr float paddingLeft = 35;
    static constexpr float paddingRight = 20;
    static constexpr float paddingTop = 19;
    static constexpr float paddingBottom = 19;

    // The text of the catalogue's first record with this name, and the row sized to it.
    void SetTextMsg(const std::string& fileName);
    void SetTextSize(const std::string& fileName);

    void ContentsScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize, int frame);
    void ThreePointLeaderScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize,
                                     int frame);

    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> online;
    platform::Ref<platform::SceneObject> calloutObj;
    platform::Ref<platform::Text> calloutText;
    bool threePointLeader = false;
    bool noMotion = false;

protected:
    void Start() override;

private:
    float BodyHeight() const;
    platform::Routine Scale(platform::Vector3 from, platform::Vector3 to, int frame, bool body);
};

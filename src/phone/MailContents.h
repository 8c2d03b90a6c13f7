#pragma once

#include <string>

#include "platform/core/Component.h"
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
class MailContents final : public platform::Component {
public:
    static constexpr float paddingLeft = 35;
    static constexpr float paddingRight = 20;
    static constexpr float paddingTop = 19;
    static constexpr float paddingBottom = 19;

    // The text of the catalogue's first record with this name, and the row sized to it.
    void SetTextMsg(const std::string& fileName);
    void SetTextSize(const std::string& fileName);

    void ContentsScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize, int frame);
    void ParentAlphaMotion(float startVal, float endVal, int frame);
    void WaitShowReadIcon(int waitFrame);
    void ThreePointLeaderScaleMotion(platform::Vector3 startSize, platform::Vector3 endSize,
                                     int frame);

    void Bind(platform::Binder& b);

    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Image> online;
    platform::Ref<platform::Text> readIcon;
    platform::Ref<platform::SceneObject> calloutObj;
    platform::Ref<platform::Text> calloutText;
    int frameTime = 15;
    platform::Vector3 startSize{0.5f, 0.5f, 1};
    platform::Vector3 endSize{1, 1, 1};
    bool threePointLeader = false;
    bool noMotion = false;

protected:
    void Start() override;

private:
    float IconHeight() const;
    float BodyHeight() const;
    void SetOwnHeight(float height);
    platform::Routine Scale(platform::Vector3 from, platform::Vector3 to, int frame, bool body);
    platform::Routine Alpha(float from, float to, int frame);
    platform::Routine ReadMark(int waitFrame);
};

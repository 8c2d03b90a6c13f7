#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "presentation/effects/TextPattern.h"

namespace platform {
class Binder;
class Graphic;
class Material;
class Text;
}  // namespace platform

// The caption effect: a full-screen caption over a gradation that dissolves in, with a centred
// text, a centred text and a subtitle, or a "days later" count-up whose number runs up faster
// and faster and fades away. Its routines run on this object; switching it off ends them.
class FewDaysAndCountUp final : public platform::Component {
public:
    static constexpr const char* MissingPart = "セットし忘れがあります";
    static constexpr const char* CountUpText = "     days later...";

    // Starts the caption of that kind; routines of earlier calls go on as well.
    void SetTelop(TextPattern positonType, const std::string& text1, const std::string& text2);

    // The dissolve-out and the subtitle fade-out; the story has no caller for them.
    platform::Routine DissolveOut();
    platform::Routine SubTitleFadeOut();

    void Bind(platform::Binder& b);

    platform::Ref<platform::Graphic> gradationImage;
    platform::Ref<platform::Text> mainTextCom, subTextCom, numberTextCom;
    int maxCount = 100;
    int fadeTime = 50;
    float startFrame = 1;
    float countSpeedRate = 0.1f;
    std::string mainText, subTitle;
    float subTitlefadeSpeed = 60;
    float waitFadeInTime = 0.5f;
    float crumbleSpeed = 120;
    float blur = 5;
    float countUpIntervalSeconds = 0;

    // The gradation's own material (none until it wakes with every part set).
    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }

protected:
    void Awake() override;

private:
    void BifurcationType(TextPattern type);
    platform::Routine DissolveIn();
    platform::Routine CountUp();
    platform::Routine TextFadeOut(platform::Text* text, int waitFrame, int fadeFrame);
    platform::Routine SubTitleFadeIn();

    std::shared_ptr<platform::Material> material;
};

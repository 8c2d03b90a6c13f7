#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motion/effects/SwipeType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AnalysisController;
class AnimationClipController;
class AnimPlay;
class ClosetAnimation;
class CrumbleController;
class DistortionTexController;
class ElevatorAnimation;
class FewDaysAndCountUp;
class IPhoneCallEffect;
class IPhoneMailEffect;
class MaskController;
class NewsTextScroll;
class PCAnalysisController;
class ShaderController;
class SwipeController;
class TextWindow2;

namespace platform {
class Binder;
class Graphic;
class Material;
class SceneObject;
}  // namespace platform

// The story screen's named effects: the script's Effect command names an effect, then gives it
// integer and text parameters by name; the parameters collect in slots and are applied as soon
// as a set is complete for the current effect. Slots keep their values across commands until an
// effect consumes them or they are cleared, so a set may be spread over several commands.
//
// A name is tried as a mask, a wipe, a scope clip, a scope part, a PC-analysis clip, an analysis
// clip and last as one of the fixed names (shader effects, set pieces, overlays, the caption and
// the story phone's two faces). Effects pile up until Clear.
class Effect final : public platform::Component {
public:
    // The unset value of the integer slots that have one other than 0.
    static constexpr int32_t UnsetVal = -1;
    // The story-specific overlay switched on by its name.
    static constexpr const char* EventOverlayName = "Fireworks";

    void ShowEffect(int32_t effectID);
    void ShaderParameter(int32_t effectID, int32_t value);
    void ShaderText(int32_t effectID, int32_t textID);
    void ParameterClear();
    // Ends every effect.
    void Clear();

    // The current effect's name, none after an unknown name or Clear.
    std::optional<std::string_view> PrevEffectName() const {
        if (!hasPrevEffectName) return std::nullopt;
        return prevEffectName;
    }

    void Bind(platform::Binder& b);

    // What one "mode" of a story phone face does, in this order: eases the blur behind the
    // phone, switches the face's screen, then shows or hides the phone.
    struct PhoneStep {
        static constexpr int32_t NoScreen = -1;
        enum class Blur {
            Keep,
            In,
            Out,
            OutAfterBlackOut,  // the same after holding for 30 frames while the face blacks out
        };
        enum class Phone { Keep, Show, Hide, BlackOutHide };
        int32_t mode;
        Blur blur;
        int32_t screen;
        Phone phone;
    };

    // The effect parts of the story screen; any may be missing.
    platform::Ref<MaskController> maskController;
    platform::Ref<SwipeController> swipeController;
    platform::Ref<FewDaysAndCountUp> telop;
    platform::Ref<platform::Graphic> blur, backBlur, chromaticAberration, distortion,
        distortionWave, blendColor, crumble;
    platform::Ref<DistortionTexController> distortionTex;
    platform::Ref<NewsTextScroll> newsTelop;
    platform::Ref<platform::Graphic> recIcon, liveIcon, wipeRenno, screenNoise, reminiscence;
    platform::Ref<ElevatorAnimation> elevator;
    platform::Ref<ClosetAnimation> closet;
    platform::Ref<IPhoneCallEffect> phoneCall;
    platform::Ref<IPhoneMailEffect> phoneMail;
    platform::Ref<AnimationClipController> scopeAnim;
    platform::Ref<PCAnalysisController> pcAnalysis;
    platform::Ref<AnalysisController> analysis;
    platform::Ref<AnimPlay> clock, zoomOut, zoomOut2;
    platform::Ref<platform::SceneObject> patrolCarLight, cameraFlash, liveZoom, division,
        speedMeter, tideReach, snow, fewSnow, rain, filmNoise, filmNoise2, eventOverlay;
    // Whose reading mode sets the phone's bubble speed.
    platform::Ref<TextWindow2> textWindow;

    // The integer slots.
    int32_t val = -1, startVal = 0, endVal = 0, frameVal = 0, modeVal = -1, optionVal = -1,
            connectionVal = -1, wifiVal = -1, batteryVal = -1, et_tVal = -1, mailMode = -1,
            icon = -1, left = -1, leader = -1;
    // The text slots.
    std::optional<std::string> text1, text2, screenName, labelName1, labelName2, fileName;
    int32_t currentTextID = -1;

private:
    // What the current effect is, decided once when it is shown.
    enum class Kind {
        None,
        Other,
        Blur,
        BackBlur,
        ChromaticAberration,
        Distortion,
        DistortionTex,
        BlendColor,
        Crumble,
        ScreenNoise,
        Reminiscence,
        Telop,
        PhoneCall,
        PhoneMail,
    };
    // The group a name was found in, for the trace.
    const char* ShowNamed(const std::string& name);
    bool ShowFixed(const std::string& name);
    bool Store(const std::string* name, int32_t value);
    // Eases the image's controller from the slots; preset 1 and 2 are the blur's and the
    // chromatic aberration's masked modes.
    template <class Controller>
    void ApplyEase(platform::Graphic* image, const std::string* name, int preset);
    void ApplyDistortionTex(const std::string* name);
    void ApplyBlendColor();
    void ApplyScreenNoise();
    void ApplyReminiscence();
    void ApplyTelop();
    void Phone(bool call);
    // Plays the "mode" slot's step on a phone face, which empties the slot; a mode with no step
    // stays for a later command.
    template <class Face>
    void PhoneMode(Face& face, std::span<const PhoneStep> steps);
    ShaderController* BackBlurController() const;
    float ReadingSpeed() const;

    // The text keeps its storage while there is no current effect, so that showing effects over
    // and over allocates nothing.
    std::string prevEffectName;
    bool hasPrevEffectName = false;
    Kind kind = Kind::None;
    // The wipe that the current effect's name gives (None when it names no wipe).
    SwipeType swipe = SwipeType::None;
};

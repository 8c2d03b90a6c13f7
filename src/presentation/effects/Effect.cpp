/*
 * Shows the story's named screen effects and feeds them parameters that arrive one call at a time.
 * ShowEffect turns an id into a name, switches the matching object on and records in kind and
 * swipe where later calls go. ShaderParameter and ShaderText resolve their ids to slot names
 * through the same lookup, store what came and act once the slots needed by the current kind are
 * there. Slots that were used are emptied so the next set starts fresh, while an incomplete set
 * stays stored. Clear hides the effects and forgets both the current one and the slots.
 */
#include "presentation/effects/Effect.h"

#include <algorithm>

#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "motion/NewsTextScroll.h"
#include "motion/effects/BlendColorController.h"
#include "motion/effects/CrumbleController.h"
#include "motion/effects/DistortionTexController.h"
#include "motion/effects/MaskController.h"
#include "motion/effects/MaskTypeExt.h"
#include "motion/effects/ShaderController.h"
#include "motion/effects/SwipeController.h"
#include "motion/effects/SwipeTypeExt.h"
#include "motion/setpieces/AnalysisController.h"
#include "motion/setpieces/AnimPlay.h"
#include "motion/setpieces/AnimationClipController.h"
#include "motion/setpieces/ClosetAnimation.h"
#include "motion/setpieces/EffectAnimationTypeExt.h"
#include "motion/setpieces/EffectScopeObjectExt.h"
#include "motion/setpieces/ElevatorAnimation.h"
#include "motion/setpieces/ObjectControllerForScope.h"
#include "motion/setpieces/PCAnalysisController.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"
#include "presentation/TextWindow2.h"
#include "presentation/effects/FewDaysAndCountUp.h"
#include "presentation/effects/IPhoneCallEffect.h"
#include "presentation/effects/IPhoneMailEffect.h"

namespace {

// The object is reached through the Component side of a face, hence the cast; a null face gives a
// null result and nothing happens.
template <class Face>
void SetFaceActive(Face* face, bool on) {
    if (auto* component = dynamic_cast<platform::Component*>(face)) {
        component->Owner()->SetActive(on);
    }
}

// An empty text counts as missing. ShaderText stores "" when an id has no text, and such a slot
// must not complete a set.
bool Filled(const std::optional<std::string>& slot) {
    return slot && !slot->empty();
}

void SetActive(platform::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

template <class C>
void SetOwnerActive(C* c, bool on) {
    if (c) c->Owner()->SetActive(on);
}

void Enable(platform::Graphic* g, bool on) {
    if (g) g->SetEnabled(on);
}

// Null when the graphic or its material is missing, which lets Set skip the write. The pointer is
// borrowed from the graphic's shared one and is meant for use at once.
platform::Material* MaterialOf(platform::Graphic* g) {
    return g && g->GetMaterial() ? g->GetMaterial().get() : nullptr;
}

// Material property ids, looked up once.
struct Ids {
    int blur = platform::Shader::PropertyToID("_Blur");
    int onMask = platform::Shader::PropertyToID("_OnMask");
    int size = platform::Shader::PropertyToID("_Size");
    int maskBlur = platform::Shader::PropertyToID("_MaskBlur");
    int maskSize = platform::Shader::PropertyToID("_MaskSize");
    int distortionPower = platform::Shader::PropertyToID("_DistortionPower");
    int range = platform::Shader::PropertyToID("_Range");
    int alpha = platform::Shader::PropertyToID("_Alpha");
    int srcFactor = platform::Shader::PropertyToID("_SrcFactor");
    int dstFactor = platform::Shader::PropertyToID("_DstFactor");
    int onColor = platform::Shader::PropertyToID("_OnColor");
    int color = platform::Shader::PropertyToID("_Color");
    int noise = platform::Shader::PropertyToID("_Noise");
    int wave = platform::Shader::PropertyToID("_Wave");
    int onNoise = platform::Shader::PropertyToID("_OnNoise");
    int sat = platform::Shader::PropertyToID("_Sat");
    int onSepia = platform::Shader::PropertyToID("_OnSepia");
};

// Built on the first call and not at program start, so no property is looked up before an effect
// needs one.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

void Set(platform::Graphic* g, int id, float value) {
    if (platform::Material* m = MaterialOf(g)) m->SetFloat(id, value);
}

// An image's controller sits on the same object as the image; a missing image or controller both
// give null.
template <class C>
C* On(platform::Graphic* g) {
    return g ? g->Owner()->GetComponent<C>() : nullptr;
}

bool Is(const std::string* name, const char* what) {
    return name && *name == what;
}

// Shows a set piece and starts its animation.
template <class Piece, class... Anim>
void ShowAndPlay(Piece* piece, const Anim&... anim) {
    if (!piece) return;
    piece->Owner()->SetActive(true);
    // The arguments are passed through as they come: the zoom pieces get a name, the elevator a
    // type, and the closet none, which calls SetAnim().
    piece->SetAnim(anim...);
}

// Shows a set piece and plays the clip of the clip controller on its object.
void ShowWithClip(platform::Component* piece, EffectAnimationType type) {
    if (!piece) return;
    piece->Owner()->SetActive(true);
    // Without a clip controller on its object the piece is still shown, just without a clip.
    if (auto* clips = piece->Owner()->GetComponent<AnimationClipController>()) {
        clips->SetAnim(EffectAnimationTypeExt::GetString(type));
    }
}

// Ends a set piece and hides it.
template <class Piece>
void ClearAndHide(Piece* piece) {
    if (!piece) return;
    // The piece is cleared while its object is still active, and only then hidden.
    piece->Clear();
    piece->Owner()->SetActive(false);
}

using Blur = Effect::PhoneStep::Blur;
using Phone = Effect::PhoneStep::Phone;
// A step with this screen leaves the face's screen alone: call mode 8 eases the blur out and hides
// the phone but makes no SwitchScreen call.
constexpr int32_t NoScreen = Effect::PhoneStep::NoScreen;

// The "mode" parameter of the call face.
constexpr Effect::PhoneStep CallModes[] = {
    {0, Blur::Keep, 0, Phone::Keep},
    {1, Blur::Keep, 1, Phone::Keep},
    {2, Blur::OutAfterBlackOut, NoScreen, Phone::BlackOutHide},
    {3, Blur::In, 2, Phone::Show},
    {4, Blur::Keep, 3, Phone::Keep},
    {5, Blur::Keep, 4, Phone::Keep},
    {6, Blur::Keep, 2, Phone::Keep},
    {7, Blur::In, NoScreen, Phone::Show},
    {8, Blur::Out, NoScreen, Phone::Hide},
    {9, Blur::Keep, 6, Phone::Keep},
    {10, Blur::Keep, 5, Phone::Keep},
    {11, Blur::Keep, 7, Phone::Keep},
    {12, Blur::Keep, 8, Phone::Keep},
    {13, Blur::Keep, 9, Phone::Keep},
    {99, Blur::Keep, 99, Phone::Keep},
    {100, Blur::Keep, 100, Phone::Keep},
    {101, Blur::Keep, 101, Phone::Keep},
    {102, Blur::Keep, 102, Phone::Keep},
    {103, Blur::Keep, 103, Phone::Keep},
};

// The "mode" parameter of the mail face.
constexpr Effect::PhoneStep MailModes[] = {
    {0, Blur::In, 0, Phone::Show},
    {1, Blur::Keep, 1, Phone::Keep},
    {2, Blur::In, 2, Phone::Show},
    {3, Blur::Keep, 3, Phone::Keep},
    {4, Blur::Keep, 4, Phone::Keep},
    {5, Blur::OutAfterBlackOut, NoScreen, Phone::BlackOutHide},
    {6, Blur::Keep, 5, Phone::Keep},
    {7, Blur::In, NoScreen, Phone::Show},
    {8, Blur::Out, NoScreen, Phone::Hide},
    {9, Blur::Keep, 6, Phone::Keep},
    {10, Blur::Keep, 7, Phone::Keep},
};

}  // namespace

// An effect already showing is not hidden here: only kind and swipe change, so later parameters go
// to the newest effect while older ones stay up until Clear. The parameter slots are not emptied
// either.
void Effect::ShowEffect(int32_t effectID) {
    const std::string* name = AssetLoader::GetEffectName(effectID);
    // A null group stands for both failures, an id without a name and a name that ShowNamed does
    // not know.
    const char* group = name ? ShowNamed(*name) : nullptr;
    if (!group) {
        // prevEffectName keeps its old text; this flag tells whether it still counts.
        hasPrevEffectName = false;
        kind = Kind::None;
        swipe = SwipeType::None;
        if (StoryTrace::Enabled()) {
            StoryTrace::Write("effect unknown " + (name ? *name : std::to_string(effectID)));
        }
        return;
    }
    prevEffectName = *name;
    hasPrevEffectName = true;
    // For a name that is no wipe this gives None, which stops ShaderParameter from sending values
    // to an earlier wipe.
    swipe = SwipeTypeExt::GetSwipeType(*name);
    if (StoryTrace::Enabled()) StoryTrace::Write("effect show " + *name + " " + group);
}

// Tries the name families one after another and the fixed names last; the first match wins. The
// result is a literal naming the group for the trace, or null for an unknown name. A name counts
// as known even when the object that would show it is not bound.
const char* Effect::ShowNamed(const std::string& name) {
    // The default for effects without parameters. ShowFixed replaces it for those that take some;
    // under Other, ShaderParameter drops whatever arrives.
    kind = Kind::Other;
    if (const MaskType type = MaskTypeExt::GetMaskType(name); type != MaskType::None) {
        if (MaskController* m = maskController.Get()) m->PlayAnim(type);
        return "mask";
    }
    if (const SwipeType type = SwipeTypeExt::GetSwipeType(name); type != SwipeType::None) {
        // The same 60 frames that ShaderParameter uses when a wipe restarts without a "frame"
        // value.
        if (SwipeController* s = swipeController.Get()) s->SetMask(type, 60);
        return "wipe";
    }
    if (const EffectAnimationType type = EffectAnimationTypeExt::GetScopeType(name);
        type != EffectAnimationType::None) {
        if (AnimationClipController* scope = scopeAnim.Get()) {
            scope->Owner()->SetActive(true);
            scope->SetAnim(EffectAnimationTypeExt::GetString(type));
        }
        return "scope";
    }
    // A scope part brings the scope up as well, but starts no clip; the name itself tells
    // ObjectControllerForScope which part is meant.
    if (EffectScopeObjectExt::GetScopeObjectType(name) != ScopeObject::None) {
        if (AnimationClipController* scope = scopeAnim.Get()) {
            scope->Owner()->SetActive(true);
            if (auto* parts = scope->Owner()->GetComponent<ObjectControllerForScope>()) {
                parts->SetScopeObject(name);
            }
        }
        return "scopepart";
    }
    if (const EffectAnimationType type = EffectAnimationTypeExt::GetPCAnalysisType(name);
        type != EffectAnimationType::None) {
        ShowWithClip(pcAnalysis.Get(), type);
        return "pcanalysis";
    }
    if (const EffectAnimationType type = EffectAnimationTypeExt::GetAnalysisType(name);
        type != EffectAnimationType::None) {
        ShowWithClip(analysis.Get(), type);
        return "analysis";
    }
    return ShowFixed(name) ? "fixed" : nullptr;
}

// Switches a fixed-name effect on and writes its starting values into the material. The material
// keeps what earlier parameters wrote, so without these writes a second showing could begin with
// the settings of the first. Returns false only when no name matches.
bool Effect::ShowFixed(const std::string& name) {
    const Ids& id = Id();
    if (name == "Blur" || name == "BackBlur") {
        platform::Graphic* g = name == "Blur" ? blur.Get() : backBlur.Get();
        kind = name == "Blur" ? Kind::Blur : Kind::BackBlur;
        Enable(g, true);
        Set(g, id.blur, 2);
        // Modes 1 and 2 in ApplyEase turn the mask on; this turns it off again for a new showing.
        Set(g, id.onMask, 0);
    } else if (name == "ChromaticAberration") {
        kind = Kind::ChromaticAberration;
        Enable(chromaticAberration.Get(), true);
        Set(chromaticAberration.Get(), id.size, 0.03f);
        Set(chromaticAberration.Get(), id.onMask, 0);
    } else if (name == "Distortion") {
        kind = Kind::Distortion;
        Enable(distortion.Get(), true);
        Set(distortion.Get(), id.distortionPower, 0.06f);
    } else if (name == "DistortionWave") {
        // The kind stays Other, so parameters sent after this effect are dropped.
        Enable(distortionWave.Get(), true);
    } else if (name == "DistortionTex") {
        kind = Kind::DistortionTex;
        if (DistortionTexController* d = distortionTex.Get()) {
            d->Show();
            // Texture 0 is only the start; ApplyDistortionTex replaces it according to the "mode"
            // slot.
            d->SetTexture(0);
        }
    } else if (name == "BlendColor") {
        kind = Kind::BlendColor;
        platform::Graphic* g = blendColor.Get();
        Enable(g, true);
        Set(g, id.range, 0);
        Set(g, id.alpha, 1);
        Set(g, id.srcFactor, 1);
        Set(g, id.dstFactor, 1);
        // These two undo modes 3 and 4 of ApplyBlendColor, which switch the mask and the colour
        // on.
        Set(g, id.onMask, 0);
        Set(g, id.onColor, 0);
    } else if (name == "Crumble") {
        kind = Kind::Crumble;
        Enable(crumble.Get(), true);
        Set(crumble.Get(), id.range, 0.5f);
        Set(crumble.Get(), id.blur, 10);
    } else if (name == "ScreenNoise") {
        kind = Kind::ScreenNoise;
        Enable(screenNoise.Get(), true);
        Set(screenNoise.Get(), id.size, 0.005f);
        Set(screenNoise.Get(), id.noise, 0.5f);
        Set(screenNoise.Get(), id.wave, 0.5f);
    } else if (name == "Reminiscence") {
        kind = Kind::Reminiscence;
        Enable(reminiscence.Get(), true);
        Set(reminiscence.Get(), id.onNoise, 0);
        Set(reminiscence.Get(), id.sat, 0.4f);
    } else if (name == "ZoomOut" || name == "ZoomOut_Close") {
        ShowAndPlay(zoomOut.Get(), name);
    } else if (name == "ZoomOut2" || name == "ZoomOut2_Close") {
        // The second zoom piece uses the animation names of the first, so "ZoomOut2_Close" plays
        // "ZoomOut_Close" on zoomOut2.
        ShowAndPlay(zoomOut2.Get(), name == "ZoomOut2" ? "ZoomOut" : "ZoomOut_Close");
    } else if (name == "Clock") {
        ShowAndPlay(clock.Get(), "ClockAnimation");
    } else if (name == "ClosetOpen") {
        ShowAndPlay(closet.Get());
    } else if (name == "ElevatorOpen_Dorran" || name == "ElevatorOpen_Hollin") {
        ShowAndPlay(elevator.Get(), name == "ElevatorOpen_Dorran"
                                        ? ElevatorType::ElevatorOpen_Dorran
                                        : ElevatorType::ElevatorOpen_Hollin);
    } else if (name == "SpeedMeter") {
        if (platform::SceneObject* meter = speedMeter.Get()) {
            meter->SetActive(true);
            if (auto* player = meter->GetComponent<platform::Animator>()) player->Play();
        }
    } else if (name == "Telop") {
        kind = Kind::Telop;
        SetOwnerActive(telop.Get(), true);
    } else if (name == "PhoneCall") {
        kind = Kind::PhoneCall;
        SetFaceActive(phoneCall.Get(), true);
    } else if (name == "PhoneMail") {
        kind = Kind::PhoneMail;
        SetFaceActive(phoneMail.Get(), true);
    } else {
        struct Overlay {
            const char* name;
            platform::Ref<platform::SceneObject> Effect::*object;
        };
        // Overlays that are only switched on and off need just a row here, as a name and a pointer
        // to the member. Names are compared exactly, case included. Clear and Bind keep their own
        // lists, so a new overlay has to be added there too.
        static constexpr Overlay overlays[] = {
            {"PatrolCarLight", &Effect::patrolCarLight},
            {"CameraFlash", &Effect::cameraFlash},
            {"LiveZoom", &Effect::liveZoom},
            {"Division", &Effect::division},
            {"Tidereach", &Effect::tideReach},
            {"Snow", &Effect::snow},
            {"FewSnow", &Effect::fewSnow},
            {"Rain", &Effect::rain},
            {"FilmNoise", &Effect::filmNoise},
            {"FilmNoise2", &Effect::filmNoise2},
            {EventOverlayName, &Effect::eventOverlay},
        };
        for (const Overlay& o : overlays) {
            if (name == o.name) {
                SetActive((this->*o.object).Get(), true);
                return true;
            }
        }
        // ShowNamed had already set Other, so a name without a match takes that back.
        kind = Kind::None;
        return false;
    }
    return true;
}

// Writes the value into the slot of that name; sending a name twice keeps the later value. A null
// or unknown name changes nothing and returns false. ShaderParameter does not look at the result,
// so the current effect is worked on either way.
bool Effect::Store(const std::string* name, int32_t value) {
    if (!name) return false;
    struct Slot {
        const char* name;
        int32_t Effect::*field;
    };
    static constexpr Slot slots[] = {
        {"value", &Effect::val},
        {"start", &Effect::startVal},
        {"end", &Effect::endVal},
        {"frame", &Effect::frameVal},
        {"mode", &Effect::modeVal},
        {"option", &Effect::optionVal},
        {"connection", &Effect::connectionVal},
        {"wifi", &Effect::wifiVal},
        {"battery", &Effect::batteryVal},
        {"et_t", &Effect::et_tVal},
        {"mailMode", &Effect::mailMode},
        {"icon", &Effect::icon},
        {"left", &Effect::left},
        {"leader", &Effect::leader},
    };
    for (const Slot& slot : slots) {
        if (*name == slot.name) {
            this->*slot.field = value;
            return true;
        }
    }
    return false;
}

// Takes one named number for the current effect. The id is looked up like an effect's, but its
// name here is that of a slot. A running wipe comes first and bypasses the slots entirely.
void Effect::ShaderParameter(int32_t effectID, int32_t value) {
    const std::string* name = AssetLoader::GetEffectName(effectID);
    if (swipe != SwipeType::None) {
        // A wipe restarts: over "frame" frames, or 60 for any other parameter.
        if (SwipeController* s = swipeController.Get()) {
            s->SetMask(swipe, Is(name, "frame") ? value : 60);
        }
        return;
    }
    // Stored before the switch because the methods below read the slots; the name only tells them
    // which one came last.
    Store(name, value);
    switch (kind) {
        case Kind::Blur:
            // The last argument picks the mask settings in ApplyEase: 1 for the two blurs, 2 for
            // the chromatic aberration, 0 for none.
            ApplyEase<ShaderController>(blur.Get(), name, 1);
            break;
        case Kind::BackBlur:
            ApplyEase<ShaderController>(backBlur.Get(), name, 1);
            break;
        case Kind::ChromaticAberration:
            ApplyEase<ShaderController>(chromaticAberration.Get(), name, 2);
            break;
        case Kind::Distortion:
            ApplyEase<ShaderController>(distortion.Get(), name, 0);
            break;
        case Kind::Crumble:
            ApplyEase<CrumbleController>(crumble.Get(), name, 0);
            break;
        case Kind::DistortionTex:
            ApplyDistortionTex(name);
            break;
        case Kind::BlendColor:
            ApplyBlendColor();
            break;
        case Kind::ScreenNoise:
            ApplyScreenNoise();
            break;
        case Kind::Reminiscence:
            ApplyReminiscence();
            break;
        case Kind::Telop:
            ApplyTelop();
            break;
        case Kind::PhoneCall:
            Phone(true);
            break;
        case Kind::PhoneMail:
            Phone(false);
            break;
        case Kind::None:
        case Kind::Other:
            // These kinds use no parameters, so the slot just stored is emptied again and cannot
            // leak into the next effect.
            ParameterClear();
            break;
    }
}

// Applies "value" at once, or an easing as soon as start, end and frame fit together. Sent start
// 0, end 50, frame 30: after "start" both ends are 0, after "end" the frame is still 0, and after
// "frame" SetEasing(0, 50, 30) runs. The order of the three does not matter. Equal ends never
// start an easing. A "mode" belongs before the last of them, since the slots are emptied right
// after.
template <class Controller>
void Effect::ApplyEase(platform::Graphic* image, const std::string* name, int preset) {
    const bool now = Is(name, "value");
    if (!now && (startVal == endVal || frameVal == 0)) return;  // the set is not complete yet
    const Ids& id = Id();
    // The mask settings go into the material before the easing starts. For the blurs, mode 1 gives
    // size 1 and mode 2 gives 0.6; other modes leave the material as it is.
    if (preset == 1 && (modeVal == 1 || modeVal == 2)) {
        Set(image, id.onMask, 1);
        Set(image, id.blur, 4);
        Set(image, id.size, modeVal == 1 ? 1.0f : 0.6f);
    } else if (preset == 2 && modeVal == 1) {
        Set(image, id.onMask, 1);
        Set(image, id.maskBlur, 10);
        Set(image, id.maskSize, 1.3f);
    }
    if (Controller* c = On<Controller>(image)) {
        if (now) {
            // An easing from the value to itself over 0 frames sets it directly, through the same
            // controller that runs the timed ones.
            c->SetEasing(val, val, 0);
        } else {
            c->SetEasing(startVal, endVal, frameVal);
        }
    }
    ParameterClear();
}

void Effect::ApplyDistortionTex(const std::string* name) {
    DistortionTexController* d = distortionTex.Get();
    // The texture follows the mode slot on each parameter, even while start, end and frame are
    // still being collected.
    if (d) d->SetTexture(modeVal);
    if (Is(name, "value")) {
        // Mode 2 hands the value to the random easing instead. The mode has to be stored before
        // "value" arrives, because "value" empties the slots.
        if (d && modeVal == 2) {
            d->SetRandomEasing(val);
        } else if (d) {
            d->SetEasing(val, val, 0);
        }
        ParameterClear();
        return;
    }
    if (startVal == endVal || frameVal == 0) return;
    if (d) d->SetEasing(startVal, endVal, frameVal);
    ParameterClear();
}

void Effect::ApplyBlendColor() {
    // The stored slots choose the form, so "value" and "mode" may come in either order.
    const bool now = val != UnsetVal;
    // A stored value turns into an easing onto itself: value 30 gives start 30, end 30, frame 0,
    // so the cases below need no second form. The value wins over start, end and frame if both are
    // stored.
    const int start = now ? val : startVal;
    const int end = now ? val : endVal;
    const int frame = now ? 0 : frameVal;
    if (!now && (startVal == endVal || frameVal == 0)) return;
    platform::Graphic* g = blendColor.Get();
    BlendColorController* c = On<BlendColorController>(g);
    switch (modeVal) {
        case 0:
            if (c) c->SetEasing(start, end, frame, 1, 1);
            break;
        case 1:
            if (c) c->SetEasing(start, end, frame, 2, 0);
            break;
        case 2:
            if (c) c->SetEasing(start, end, frame, 4, 6);
            break;
        case 3:
            // Mode 3 is mode 1 with the mask on top: the easing call is the same, only the three
            // mask settings are added.
            Set(g, Id().onMask, 1);
            Set(g, Id().blur, 10);
            Set(g, Id().size, 1);
            if (c) c->SetEasing(start, end, frame, 2, 0);
            break;
        case 4: {
            const Ids& id = Id();
            // Mode 4 tints the picture with a fixed colour and does not use the
            // BlendColorController. A value goes straight into _Alpha, and a timed change runs
            // through the ShaderController on the same object.
            Set(g, id.srcFactor, 5);
            Set(g, id.dstFactor, 10);
            if (platform::Material* m = MaterialOf(g)) {
                // Dividing by 255 brings byte values into the range 0 to 1: 171 becomes about 0.67
                // and 106 about 0.42.
                m->SetColor(id.color, {171 / 255.0f, 106 / 255.0f, 106 / 255.0f, 1});
            }
            Set(g, id.onColor, 1);
            if (now) {
                Set(g, id.alpha, static_cast<float>(val));
            } else if (ShaderController* shader = On<ShaderController>(g)) {
                shader->SetEasing(startVal, endVal, frameVal);
            }
            break;
        }
        default:
            return;  // keep: the mode may follow
    }
    ParameterClear();
}

// Handles "mode" for the strength of the noise and "option" for what is laid over it. A valid mode
// empties the slots, so the switch below then finds no option and ends in its default; an option
// stored before that mode is lost.
void Effect::ApplyScreenNoise() {
    if (modeVal == 0 || modeVal == 1 || modeVal == 2) {
        // Mode 0 gives 0.5, the strength ShowFixed starts with, mode 1 gives 1 and mode 2 gives 0.
        // Noise and wave get the same level.
        const float level = modeVal == 0 ? 0.5f : modeVal == 1 ? 1.0f : 0.0f;
        Set(screenNoise.Get(), Id().noise, level);
        Set(screenNoise.Get(), Id().wave, level);
        ParameterClear();
    }
    switch (optionVal) {
        case 0:
            return;  // a text may follow for the ticker
        case 1:
            Enable(recIcon.Get(), true);
            ParameterClear();
            return;
        case 2:
            // Options 2 and 3 stay stored after their icon is on, because ShaderText accepts a
            // ticker text only while the option is 0, 2 or 3. Option 1 takes no text and is
            // emptied.
            Enable(liveIcon.Get(), true);
            return;
        case 3:
            Enable(wipeRenno.Get(), true);
            return;
        default:
            ParameterClear();
            return;
    }
}

void Effect::ApplyReminiscence() {
    if (modeVal == 0 || modeVal == 1) {
        // The mode number itself is the switch: 0 turns sepia off, 1 turns it on, and both take
        // _Sat to 0.
        Set(reminiscence.Get(), Id().onSepia, static_cast<float>(modeVal));
        Set(reminiscence.Get(), Id().sat, 0);
    } else if (modeVal == 2) {
        // Puts _Sat back to the 0.4 set by ShowFixed and leaves _OnSepia as it was.
        Set(reminiscence.Get(), Id().sat, 0.4f);
    } else {
        return;
    }
    ParameterClear();
}

// The mode has to come before its texts: a text that ShaderText receives while no mode is stored
// is emptied again. Mode 2 needs no text and starts here at once.
void Effect::ApplyTelop() {
    if (modeVal == 0 || modeVal == 1) return;  // the texts decide
    if (modeVal == 2) {
        if (FewDaysAndCountUp* t = telop.Get()) t->SetTelop(TextPattern::COUNTUP, {}, {});
    }
    ParameterClear();
}

// Stores one text under its slot name and then lets the current kind use what is there. "name" and
// "main" share a slot, as do "summary" and "sub". An id without a text is stored as "", which
// Filled treats as missing. Kinds not listed in the switch keep the text stored until something
// empties the slots.
void Effect::ShaderText(int32_t effectID, int32_t textID) {
    const std::string* name = AssetLoader::GetEffectName(effectID);
    if (name) {
        const std::string& n = *name;
        if (n == "name" || n == "main") {
            text1 = AssetLoader::GetText(textID).value_or("");
        } else if (n == "summary" || n == "sub") {
            text2 = AssetLoader::GetText(textID).value_or("");
        } else if (n == "screenName") {
            screenName = AssetLoader::GetText(textID).value_or("");
        } else if (n == "labelName1") {
            labelName1 = AssetLoader::GetText(textID).value_or("");
        } else if (n == "labelName2") {
            labelName2 = AssetLoader::GetText(textID).value_or("");
        } else if (n == "fileName") {
            fileName = AssetLoader::GetText(textID).value_or("");
            // Only this text's id is kept: Phone marks the text as read once its message is added,
            // and ReadingSpeed asks whether it was read before.
            currentTextID = textID;
        }
    }
    switch (kind) {
        case Kind::Telop: {
            FewDaysAndCountUp* t = telop.Get();
            if (modeVal == 2) {
                if (t) t->SetTelop(TextPattern::COUNTUP, {}, {});
            } else if (modeVal == 1) {
                // The first of the two texts stays stored and waits for the other.
                if (!Filled(text1) || !Filled(text2)) return;
                if (t) t->SetTelop(TextPattern::CENTER_AND_BOTTOM, *text1, *text2);
            } else if (modeVal == 0) {
                if (!Filled(text1)) return;
                if (t) t->SetTelop(TextPattern::CENTER, *text1, {});
            }
            ParameterClear();
            return;
        }
        case Kind::ScreenNoise:
            if (optionVal != 0 && optionVal != 2 && optionVal != 3) return;
            if (Filled(text1)) {
                if (NewsTextScroll* news = newsTelop.Get()) news->SetText(*text1);
            }
            // This drops the option as well, so a further ticker text needs its "option" sent
            // again first.
            ParameterClear();
            return;
        // The phone faces take texts singly and empty just the slots they used. A full
        // ParameterClear here would throw away numbers still being collected for Phone.
        case Kind::PhoneCall: {
            IPhoneCallEffect* face = phoneCall.Get();
            if (!face) return;
            if (Filled(text1)) {
                face->SetText(*text1);
                text1.reset();
            }
            if (Filled(screenName)) {
                face->SetPhoneBg(*screenName);
                screenName.reset();
            }
            // The labels are set as a pair, so one alone waits for the other.
            if (Filled(labelName1) && Filled(labelName2)) {
                face->SetLabelName(*labelName1, *labelName2);
                labelName1.reset();
                labelName2.reset();
            }
            return;
        }
        // A fileName is only stored here. Phone adds the message on the next ShaderParameter call
        // that finds the message's numbers complete as well.
        case Kind::PhoneMail: {
            IPhoneMailEffect* face = phoneMail.Get();
            if (!face) return;
            if (Filled(text1)) {
                face->SetNameText(*text1);
                text1.reset();
            }
            if (Filled(text2)) {
                face->SetSummaryText(*text2);
                text2.reset();
            }
            if (Filled(screenName)) {
                // This screen name is a command: it opens the send window and is not passed on as
                // a background.
                if (*screenName == "SendMail") {
                    face->PopSendMailWindow();
                } else {
                    face->SetScreenBg(*screenName);
                }
                screenName.reset();
            }
            return;
        }
        default:
            return;
    }
}

// Looks modeVal up in the face's table and carries out that row in the order blur, screen, phone.
// Call mode 3, for example, eases the blur from 0 to 50, switches to screen 2 and shows the phone;
// call mode 6 only switches to screen 2.
template <class Face>
void Effect::PhoneMode(Face& face, std::span<const PhoneStep> steps) {
    const auto step = std::find_if(steps.begin(), steps.end(),
                                   [&](const PhoneStep& s) { return s.mode == modeVal; });
    if (step == steps.end()) return;  // keep: not a mode of this face
    ShaderController* blur = BackBlurController();
    switch (step->blur) {
        case PhoneStep::Blur::Keep:
            break;
        case PhoneStep::Blur::In:
            if (blur) blur->SetEasing(0, 50, 15);
            break;
        case PhoneStep::Blur::Out:
            if (blur) blur->SetEasing(50, 0, 15);
            break;
        case PhoneStep::Blur::OutAfterBlackOut:
            if (blur) blur->SetEasing(50, 0, 15, 30);
            break;
    }
    if (step->screen != PhoneStep::NoScreen) face.SwitchScreen(step->screen);
    switch (step->phone) {
        case PhoneStep::Phone::Keep:
            break;
        case PhoneStep::Phone::Show:
            face.ShowPhone();
            break;
        case PhoneStep::Phone::Hide:
            face.HidePhone();
            break;
        case PhoneStep::Phone::BlackOutHide:
            face.BlackOutHidePhone();
            break;
    }
    // Only the mode is emptied, since the icon and message slots may still be half filled.
    modeVal = UnsetVal;
}

// Runs on every parameter sent to a phone effect and carries out each set that is complete by
// then: the status icons, the mode and, for mail only, a message and the leader. Each set empties
// its own slots, so sets may be collected side by side.
void Effect::Phone(bool call) {
    // The story behind the phone is blurred while the phone shows.
    if (platform::Graphic* blur = backBlur.Get()) {
        blur->SetEnabled(true);
        // The back blur may still have its mask on from modes 1 or 2 in ApplyEase; behind the
        // phone it has to work without it.
        if (const auto& m = blur->GetMaterial()) m->SetFloat("_OnMask", 0);
    }
    // The four icon values go to the face in one call, so they wait for each other. Zero is a
    // usable value here, which is why the test is against UnsetVal.
    if (connectionVal != UnsetVal && wifiVal != UnsetVal && batteryVal != UnsetVal &&
        et_tVal != UnsetVal) {
        if (call) {
            if (IPhoneCallEffect* face = phoneCall.Get()) {
                face->SetOptionIcon(connectionVal, wifiVal, batteryVal, et_tVal);
            }
        } else if (IPhoneMailEffect* face = phoneMail.Get()) {
            face->SetOptionIcon(connectionVal, wifiVal, batteryVal, et_tVal);
        }
        connectionVal = wifiVal = batteryVal = et_tVal = UnsetVal;
    }
    if (call) {
        if (IPhoneCallEffect* face = phoneCall.Get()) PhoneMode(*face, CallModes);
        return;
    }
    IPhoneMailEffect* face = phoneMail.Get();
    if (!face) return;
    PhoneMode(*face, MailModes);
    // The text only has to be present and may be empty, unlike the texts tested with Filled.
    if (mailMode != UnsetVal && icon != UnsetVal && left != UnsetVal && fileName) {
        // The speed has to be taken before SetAlreadyRead below. The other way round, skipping
        // would find this very text marked as read and get 0.5 even on its first showing.
        face->SetSpeedVal(ReadingSpeed());
        // Icon numbers from 13 up fall back to 0, so 12 stays 12 and 13 becomes 0. Only a "left"
        // of exactly 1 counts as true.
        face->AddMessage(mailMode, icon < 13 ? icon : 0, left == 1, *fileName);
        GlobalData::SetAlreadyRead(currentTextID);
        mailMode = icon = left = UnsetVal;
        fileName.reset();
        currentTextID = -1;
    }
    // 0 and 1 go to the ordinary leader, 2 and 3 to the Dm one; the even number of each pair
    // passes true.
    switch (leader) {
        case 0:
            face->PopThreePointLeader(true);
            break;
        case 1:
            face->PopThreePointLeader(false);
            break;
        case 2:
            face->PopDmThreePointLeader(true);
            break;
        case 3:
            face->PopDmThreePointLeader(false);
            break;
        default:
            break;
    }
    // Emptied even for a number without a case, so the leader acts once and not again with the
    // next parameter.
    leader = UnsetVal;
}

// Null when the image or its controller is missing; PhoneMode then leaves out the blur and still
// does the rest of the step.
ShaderController* Effect::BackBlurController() const {
    platform::Graphic* blur = backBlur.Get();
    return blur ? blur->Owner()->GetComponent<ShaderController>() : nullptr;
}

// Gives the speed for the message about to be added, from the mode of the text window. Skip gives
// 0.5 only for a text already read and 1 for a new one, while NonStop gives 0.5 either way.
// Without a window the mode counts as Normal, which gives 1.
float Effect::ReadingSpeed() const {
    const TextWindow2* window = textWindow.Get();
    switch (window ? window->mode : TextWindow2::Mode::Normal) {
        case TextWindow2::Mode::Skip:
            return GlobalData::IsAlreadyRead(currentTextID) ? 0.5f : 1.0f;
        case TextWindow2::Mode::NonStop:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// Empties all slots. Start, end and frame go to 0, because the easing methods take equal ends or a
// zero frame as incomplete. The modes and the other numbers go to -1, because 0 is a real choice
// for them.
void Effect::ParameterClear() {
    val = -1;
    startVal = endVal = frameVal = 0;
    modeVal = optionVal = connectionVal = wifiVal = batteryVal = et_tVal = mailMode = icon = left =
        leader = -1;
    text1.reset();
    text2.reset();
    screenName.reset();
    labelName1.reset();
    labelName2.reset();
    fileName.reset();
    currentTextID = -1;
}

// Goes through all effects whatever the current kind is, since ShowEffect leaves earlier ones
// showing and several may be up at once.
void Effect::Clear() {
    if (MaskController* m = maskController.Get()) m->Clear();
    if (SwipeController* s = swipeController.Get()) s->Clear();
    SetOwnerActive(telop.Get(), false);
    for (platform::Graphic* g : {blur.Get(), backBlur.Get(), chromaticAberration.Get(),
                                 distortion.Get(), distortionWave.Get()}) {
        Enable(g, false);
    }
    if (DistortionTexController* d = distortionTex.Get()) d->Clear();
    Enable(blendColor.Get(), false);
    Enable(crumble.Get(), false);
    if (NewsTextScroll* news = newsTelop.Get()) news->Clear();
    for (platform::Graphic* g :
         {recIcon.Get(), liveIcon.Get(), wipeRenno.Get(), screenNoise.Get(), reminiscence.Get()}) {
        Enable(g, false);
    }
    if (IPhoneCallEffect* face = phoneCall.Get()) {
        // The face is cleared before its object is switched off, the same order as in
        // ClearAndHide.
        face->Clear();
        SetFaceActive(face, false);
    }
    if (IPhoneMailEffect* face = phoneMail.Get()) {
        face->Clear();
        SetFaceActive(face, false);
    }
    SetActive(patrolCarLight.Get(), false);
    SetOwnerActive(elevator.Get(), false);
    SetOwnerActive(closet.Get(), false);
    SetActive(cameraFlash.Get(), false);
    SetOwnerActive(scopeAnim.Get(), false);
    // The two analysis pieces have a Clear of their own that must run as well; the set pieces
    // around them are just switched off.
    ClearAndHide(pcAnalysis.Get());
    ClearAndHide(analysis.Get());
    SetOwnerActive(clock.Get(), false);
    SetOwnerActive(zoomOut.Get(), false);
    SetOwnerActive(zoomOut2.Get(), false);
    for (platform::SceneObject* o :
         {liveZoom.Get(), division.Get(), eventOverlay.Get(), speedMeter.Get(), tideReach.Get(),
          snow.Get(), fewSnow.Get(), rain.Get(), filmNoise.Get(), filmNoise2.Get()}) {
        SetActive(o, false);
    }
    // Tested before the state is reset below, so a Clear with no current effect leaves no line in
    // the trace.
    if (StoryTrace::Enabled() && (hasPrevEffectName || kind != Kind::None)) {
        StoryTrace::Write("effect clear");
    }
    hasPrevEffectName = false;
    kind = Kind::None;
    swipe = SwipeType::None;
    ParameterClear();
}

// All references are optional, so a scene may leave any of them out, and the methods above test
// for null before use. A new effect needs its line here and one in Clear, or it would stay on
// screen.
void Effect::Bind(platform::Binder& b) {
    b.OptionalRef("maskController", maskController);
    b.OptionalRef("swipeController", swipeController);
    b.OptionalRef("telop", telop);
    b.OptionalRef("blur", blur);
    b.OptionalRef("backBlur", backBlur);
    b.OptionalRef("chromaticAberration", chromaticAberration);
    b.OptionalRef("distortion", distortion);
    b.OptionalRef("distortionWave", distortionWave);
    b.OptionalRef("blendColor", blendColor);
    b.OptionalRef("crumble", crumble);
    b.OptionalRef("distortionTex", distortionTex);
    b.OptionalRef("newsTelop", newsTelop);
    b.OptionalRef("recIcon", recIcon);
    b.OptionalRef("liveIcon", liveIcon);
    b.OptionalRef("wipeRenno", wipeRenno);
    b.OptionalRef("screenNoise", screenNoise);
    b.OptionalRef("reminiscence", reminiscence);
    b.OptionalRef("elevator", elevator);
    b.OptionalRef("closet", closet);
    b.OptionalRef("phoneCall", phoneCall);
    b.OptionalRef("phoneMail", phoneMail);
    b.OptionalRef("scopeAnim", scopeAnim);
    b.OptionalRef("pcAnalysis", pcAnalysis);
    b.OptionalRef("analysis", analysis);
    b.OptionalRef("clock", clock);
    b.OptionalRef("zoomOut", zoomOut);
    b.OptionalRef("zoomOut2", zoomOut2);
    b.OptionalRef("patrolCarLight", patrolCarLight);
    b.OptionalRef("cameraFlash", cameraFlash);
    b.OptionalRef("liveZoom", liveZoom);
    b.OptionalRef("division", division);
    b.OptionalRef("speedMeter", speedMeter);
    b.OptionalRef("tideReach", tideReach);
    b.OptionalRef("snow", snow);
    b.OptionalRef("fewSnow", fewSnow);
    b.OptionalRef("rain", rain);
    b.OptionalRef("filmNoise", filmNoise);
    b.OptionalRef("filmNoise2", filmNoise2);
    b.OptionalRef("eventOverlay", eventOverlay);
    b.OptionalRef("textWindow", textWindow);
}

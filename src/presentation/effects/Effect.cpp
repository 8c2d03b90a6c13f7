#include "presentation/effects/Effect.h"

#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "motion/effects/ShaderController.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "presentation/TextWindow2.h"
#include "presentation/effects/IPhoneCallEffect.h"
#include "presentation/effects/IPhoneMailEffect.h"

namespace {

constexpr const char* PhoneCallName = "PhoneCall";
constexpr const char* PhoneMailName = "PhoneMail";

template <class Face>
void SetFaceActive(Face* face, bool on) {
    if (auto* component = dynamic_cast<platform::Component*>(face)) {
        component->Owner()->SetActive(on);
    }
}

bool Filled(const std::optional<std::string>& slot) {
    return slot && !slot->empty();
}

}  // namespace

void Effect::ShowEffect(int32_t effectID) {
    const std::string* name = AssetLoader::GetEffectName(effectID);
    if (name && *name == PhoneCallName) {
        SetFaceActive(phoneCall.Get(), true);
    } else if (name && *name == PhoneMailName) {
        SetFaceActive(phoneMail.Get(), true);
    } else {
        prevEffectName.reset();
        if (StoryTrace::Enabled()) {
            StoryTrace::Write("effect unknown " + (name ? *name : std::to_string(effectID)));
        }
        return;
    }
    prevEffectName = *name;
    if (StoryTrace::Enabled()) StoryTrace::Write("effect show " + *name);
}

bool Effect::Store(const std::string& name, int32_t value) {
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
        if (name == slot.name) {
            this->*slot.field = value;
            return true;
        }
    }
    return false;
}

void Effect::ShaderParameter(int32_t effectID, int32_t value) {
    const std::string* name = AssetLoader::GetEffectName(effectID);
    if (name) Store(*name, value);
    if (prevEffectName == PhoneCallName) {
        Phone(true);
    } else if (prevEffectName == PhoneMailName) {
        Phone(false);
    } else {
        ParameterClear();
    }
}

void Effect::ShaderText(int32_t effectID, int32_t textID) {
    const std::string* name = AssetLoader::GetEffectName(effectID);
    const std::string text = AssetLoader::GetText(textID).value_or("");
    if (name) {
        if (*name == "name" || *name == "main") {
            text1 = text;
        } else if (*name == "summary" || *name == "sub") {
            text2 = text;
        } else if (*name == "screenName") {
            screenName = text;
        } else if (*name == "labelName1") {
            labelName1 = text;
        } else if (*name == "labelName2") {
            labelName2 = text;
        } else if (*name == "fileName") {
            fileName = text;
            currentTextID = textID;
        }
    }
    if (prevEffectName == PhoneCallName) {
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
        if (Filled(labelName1) && Filled(labelName2)) {
            face->SetLabelName(*labelName1, *labelName2);
            labelName1.reset();
            labelName2.reset();
        }
    } else if (prevEffectName == PhoneMailName) {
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
            if (*screenName == "SendMail") {
                face->PopSendMailWindow();
            } else {
                face->SetScreenBg(*screenName);
            }
            screenName.reset();
        }
    }
}

void Effect::Phone(bool call) {
    // The story behind the phone is blurred while the phone shows.
    if (platform::Graphic* blur = backBlur.Get()) {
        blur->SetEnabled(true);
        if (const auto& m = blur->GetMaterial()) m->SetFloat("_OnMask", 0);
    }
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
        if (IPhoneCallEffect* face = phoneCall.Get()) PhoneCallMode(*face);
        return;
    }
    IPhoneMailEffect* face = phoneMail.Get();
    if (!face) return;
    PhoneMailMode(*face);
    if (mailMode != UnsetVal && icon != UnsetVal && left != UnsetVal && fileName) {
        face->SetSpeedVal(ReadingSpeed());
        face->AddMessage(mailMode, icon < 13 ? icon : 0, left == 1, *fileName);
        GlobalData::SetAlreadyRead(currentTextID);
        mailMode = icon = left = UnsetVal;
        fileName.reset();
        currentTextID = -1;
    }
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
    leader = UnsetVal;
}

void Effect::PhoneCallMode(IPhoneCallEffect& face) {
    switch (modeVal) {
        case 0:
            face.SwitchScreen(0);
            break;
        case 1:
            face.SwitchScreen(1);
            break;
        case 2:
            BlurOut(30);
            face.BlackOutHidePhone();
            break;
        case 3:
            BlurIn();
            face.SwitchScreen(2);
            face.ShowPhone();
            break;
        case 4:
            face.SwitchScreen(3);
            break;
        case 5:
            face.SwitchScreen(4);
            break;
        case 6:
            face.SwitchScreen(2);
            break;
        case 7:
            BlurIn();
            face.ShowPhone();
            break;
        case 8:
            BlurOut(0);
            face.HidePhone();
            break;
        case 9:
            face.SwitchScreen(6);
            break;
        case 10:
            face.SwitchScreen(5);
            break;
        case 11:
            face.SwitchScreen(7);
            break;
        case 12:
            face.SwitchScreen(8);
            break;
        case 13:
            face.SwitchScreen(9);
            break;
        case 99:
        case 100:
        case 101:
        case 102:
        case 103:
            face.SwitchScreen(modeVal);
            break;
        default:
            return;
    }
    modeVal = UnsetVal;
}

void Effect::PhoneMailMode(IPhoneMailEffect& face) {
    switch (modeVal) {
        case 0:
        case 2:
            BlurIn();
            face.SwitchScreen(modeVal);
            face.ShowPhone();
            break;
        case 1:
        case 3:
        case 4:
            face.SwitchScreen(modeVal);
            break;
        case 5:
            BlurOut(30);
            face.BlackOutHidePhone();
            break;
        case 6:
            face.SwitchScreen(5);
            break;
        case 7:
            BlurIn();
            face.ShowPhone();
            break;
        case 8:
            BlurOut(0);
            face.HidePhone();
            break;
        case 9:
            face.SwitchScreen(6);
            break;
        case 10:
            face.SwitchScreen(7);
            break;
        default:
            return;
    }
    modeVal = UnsetVal;
}

ShaderController* Effect::BackBlurController() const {
    platform::Graphic* blur = backBlur.Get();
    return blur ? blur->Owner()->GetComponent<ShaderController>() : nullptr;
}

void Effect::BlurIn() {
    if (ShaderController* c = BackBlurController()) c->SetEasing(0, 50, 15);
}

void Effect::BlurOut(int waitFrame) {
    ShaderController* c = BackBlurController();
    if (!c) return;
    if (waitFrame > 0) {
        c->SetEasing(50, 0, 15, waitFrame);
    } else {
        c->SetEasing(50, 0, 15);
    }
}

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

void Effect::Clear() {
    if (platform::Graphic* blur = backBlur.Get()) blur->SetEnabled(false);
    if (IPhoneCallEffect* face = phoneCall.Get()) {
        face->Clear();
        SetFaceActive(face, false);
    }
    if (IPhoneMailEffect* face = phoneMail.Get()) {
        face->Clear();
        SetFaceActive(face, false);
    }
    prevEffectName.reset();
    ParameterClear();
}

void Effect::Bind(platform::Binder& b) {
    b.OptionalRef("phoneCall", phoneCall);
    b.OptionalRef("phoneMail", phoneMail);
    b.OptionalRef("backBlur", backBlur);
    b.OptionalRef("textWindow", textWindow);
}

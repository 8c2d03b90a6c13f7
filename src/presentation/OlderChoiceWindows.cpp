/*
 * Changes the materials of choice window images and reads the player's options and read record.
 * OwnMaterial has to come before SetRatio or SetSubColor, since these write into the image's
 * current material and would change other images that share it.
 */
#include "presentation/OlderChoiceWindows.h"

#include "content/EnvironmentData.h"
#include "content/GlobalData.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "presentation/Sound2.h"

void OlderChoiceWindows::OwnMaterial(platform::Image* image) {
    if (!image || !image->GetMaterial()) return;
    image->SetMaterial(image->GetMaterial()->Instance());
}

void OlderChoiceWindows::SetRatio(platform::Image* image, float value) {
    if (!image || !image->GetMaterial()) return;
    image->GetMaterial()->SetFloat(RatioName, value);
    image->SetMaterialDirty();
}

void OlderChoiceWindows::SetSubColor(platform::Image* image, const platform::Color& value) {
    if (!image || !image->GetMaterial()) return;
    image->GetMaterial()->SetColor(SubColorName, value);
    image->SetMaterialDirty();
}

// The tests run left to right, so the options are asked for only if EnvironmentData exists, and
// the read record only if GlobalData does.
bool OlderChoiceWindows::ColoursRead(int32_t textID) {
    return EnvironmentData::instance && EnvironmentData::OptionSystemData().clorChange &&
           GlobalData::instance && GlobalData::IsAlreadyRead(textID);
}

float OlderChoiceWindows::SoundVolume() {
    return EnvironmentData::instance ? Sound2::GetSoundVolume(100) : 1.0f;
}

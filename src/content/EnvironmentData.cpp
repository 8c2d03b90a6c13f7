/*
 * Loads, corrects and saves the player's options as one record. ReadSaveData fills the shared
 * instance and then runs Normalize on it, so out-of-range values from a file are corrected before
 * the caller gets the result.
 */
#include "content/EnvironmentData.h"

#include "content/Util.h"

void EnvironmentData::Fields(platform::JsonFields& f) {
    f.Field("optionSystemData", optionSystemData);
    f.Field("optionSoundData", optionSoundData);
    f.Field("optionVoiceDatas", optionVoiceDatas);
    f.Field("optionKeyConfigData", optionKeyConfigData);
}

void EnvironmentData::Normalize() {
    optionSystemData.Clamp();
    optionSoundData.Clamp();
    for (::OptionVoiceData& voice : optionVoiceDatas)
        voice.Clamp();
    if (optionKeyConfigData.Repair()) {
        Util::LogErr("EnvironmentData: the saved key assignment is not usable; using the default");
    }
}

SaveDataIO::ReadResult EnvironmentData::ReadSaveData() {
    EnvironmentData& self = Instance();
    const SaveDataIO::ReadResult result = SaveDataIO::Read(self, SaveDataName);
    // Runs whatever the read returned; the caller still receives the read's own result.
    self.Normalize();
    return result;
}

bool EnvironmentData::WriteSaveData() {
    return SaveDataIO::Write(Instance(), SaveDataName);
}

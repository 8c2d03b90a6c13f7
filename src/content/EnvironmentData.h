#pragma once

#include <array>

#include "content/OptionKeyConfigData.h"
#include "content/OptionSoundData.h"
#include "content/OptionSystemData.h"
#include "content/OptionVoiceData.h"
#include "content/SaveDataIO.h"
#include "content/SharedDataObject.h"

// The player's options. File "env". Every reader asks the live records, so a change takes effect
// at once; the options menu writes the file when it closes.
class EnvironmentData : public SharedDataObject<EnvironmentData> {
public:
    static constexpr const char* ClassName = "EnvironmentData";
    static constexpr const char* SaveDataName = "env";
    // Heroine 0, Vardek 1, Renno 2, Brisault 3, Pellam 4, Thornwick 5, Tavish 6, Merrow 7,
    // Velisse 8, Quenby 9, Dorran 10, Harlo 11, Other 12 (also used for every later speaker).
    static constexpr int VoiceNum = 13;

    ::OptionSystemData optionSystemData;
    ::OptionSoundData optionSoundData;
    std::array<::OptionVoiceData, VoiceNum> optionVoiceDatas{};
    ::OptionKeyConfigData optionKeyConfigData;

    void Init() { Register(this); }
    void Fields(platform::JsonFields& f);

    // Overwrites the options from "env" when it exists, then brings every step into 0..10 and
    // a key assignment that is not a permutation back to the default.
    static SaveDataIO::ReadResult ReadSaveData();
    static bool WriteSaveData();

    static ::OptionSystemData& OptionSystemData() { return Instance().optionSystemData; }
    static ::OptionSoundData& OptionSoundData() { return Instance().optionSoundData; }
    static std::array<::OptionVoiceData, VoiceNum>& OptionVoiceDatas() {
        return Instance().optionVoiceDatas;
    }
    static ::OptionKeyConfigData& OptionKeyConfigData() { return Instance().optionKeyConfigData; }

    // The range rules applied after every read.
    void Normalize();
};

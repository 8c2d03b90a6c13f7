// The options file "env".
#include "FuzzTarget.h"
#include "SaveRecords.h"

// What the first read accepts and writes must survive a second round unchanged.
ADV_FUZZ_TARGET(env) {
    fuzz::SaveRecords::ReadAndWriteBack(
        EnvironmentData::SaveDataName, data, [] { EnvironmentData::ReadSaveData(); },
        [] { EnvironmentData::WriteSaveData(); });
}

// The progress file "glb".
#include "FuzzTarget.h"
#include "SaveRecords.h"

// The lambdas capture nothing, because the records are reached through static calls.
ADV_FUZZ_TARGET(glb) {
    fuzz::SaveRecords::ReadAndWriteBack(
        GlobalData::SaveDataName, data, [] { GlobalData::ReadSaveData(); },
        [] { GlobalData::WriteSaveData(); });
}

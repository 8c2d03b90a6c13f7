// The save slots file "ply".
#include "FuzzTarget.h"
#include "SaveRecords.h"

ADV_FUZZ_TARGET(ply) {
    fuzz::SaveRecords::ReadAndWriteBack(
        PlayingData::SaveDataName, data, [] { PlayingData::ReadAllSaveData(); },
        [] { PlayingData::WriteAllSaveData(); });
}

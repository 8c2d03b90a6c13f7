#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "content/PlayingSaveData.h"
#include "content/SaveDataIO.h"
#include "content/SharedDataObject.h"

// The play state of the story in progress and the 100 save slots. File "ply", plus one thumbnail
// file "ssNN" per used slot.
//
// Saving a slot goes through SaveToSlot: the slot in memory changes only once its files are on
// the disk, so a failed save leaves both the files and the menus showing the old slot. Only
// thumbnails that changed since they were read or written are encoded and written.
class PlayingData : public SharedDataObject<PlayingData> {
public:
    static constexpr const char* ClassName = "PlayingData";
    static constexpr const char* SaveDataName = "ply";
    static constexpr int SaveDataNum = 100;

    PlayingSaveData currentState;
    std::array<PlayingSaveData, SaveDataNum> saveDatas;

    void Init() { Register(this); }
    void Fields(platform::JsonFields& f);

    static PlayingSaveData& CurrentState() { return Instance().currentState; }
    static std::array<PlayingSaveData, SaveDataNum>& SaveDatas() { return Instance().saveDatas; }

    // Reads "ply", rebuilds each slot's stored values from its flag text and reads the
    // thumbnails of the slots. The current state's values are not rebuilt: the values of an
    // unsaved game do not survive a restart. A damaged "ply" is set aside together with the
    // thumbnails, and the slots stay empty.
    static SaveDataIO::ReadResult ReadAllSaveData();
    // Writes "ply" (each slot's flag text rebuilt first) and the thumbnails that are not on the
    // disk yet; the thumbnail file of a slot that is empty (by PlayingSaveData::IsEmpty) is
    // removed. False when a file could not be written.
    static bool WriteAllSaveData();
    // The save menu's save: puts data into slot `slot` and writes "ply", the slot's thumbnail
    // and, as every save does, the global progress "glb" (when registered), flushed together.
    // On failure the slot in memory and "ply" stay as they were and false is returned. Throws
    // std::out_of_range for a bad slot number.
    static bool SaveToSlot(int slot, PlayingSaveData data);
    // What a save takes from the current state: its episode text, message text, position and a
    // copy of its stored values, with the given thumbnail and save time.
    static PlayingSaveData SlotFromCurrentState(std::shared_ptr<platform::RgbImage> thumbnail,
                                                int64_t saveTime);

private:
    // Writes the files ("glb" first when withGlobalData); plyWritten tells whether "ply" was
    // replaced, even when a later file failed.
    bool WriteFiles(bool withGlobalData, bool& plyWritten);

    // The picture each slot's thumbnail file holds (nothing when the file holds something this
    // run did not read or write), and whether the file exists.
    std::array<std::shared_ptr<platform::RgbImage>, SaveDataNum> thumbnailOnDisk_{};
    std::array<bool, SaveDataNum> thumbnailFileExists_{};
};

/*
 * Keeps the save slots in memory in step with their files. Reading loads the record first, then
 * turns each slot's flag text into values and attaches its picture. Writing goes through
 * WriteFiles, which gathers the files into one batch and afterwards notes in the two thumbnail
 * arrays what reached the disk. Those arrays decide which pictures the next write encodes or
 * deletes. SaveToSlot wraps this in a swap that is undone on failure.
 */
#include "content/PlayingData.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/GlobalData.h"
#include "content/Util.h"

void PlayingData::Fields(platform::JsonFields& f) {
    f.Field("currentState", currentState);
    f.Field("saveDatas", saveDatas);
}

SaveDataIO::ReadResult PlayingData::ReadAllSaveData() {
    PlayingData& self = Instance();
    const SaveDataIO::ReadResult result = SaveDataIO::Read(self, SaveDataName);
    int setAside = 0;
    for (int i = 0; i < SaveDataNum; ++i) {
        PlayingSaveData& slot = self.saveDatas[i];
        // ParseFlagSet clears the map before filling it, so no value from an earlier read remains.
        // Skipped pieces are only logged; the slot keeps the values that did parse.
        if (const int skipped = PlayingSaveData::ParseFlagSet(slot.flagSet, slot.valueStorage)) {
            Util::LogErr("PlayingData: slot " + std::to_string(i) + ": " + std::to_string(skipped) +
                         " unreadable stored value(s) skipped");
        }
        self.thumbnailOnDisk_[i] = nullptr;
        self.thumbnailFileExists_[i] = SaveDataIO::ScreenShotExists(i);
        if (!self.thumbnailFileExists_[i]) continue;
        if (result == SaveDataIO::ReadResult::Damaged) {
            // The slots the pictures belong to are in "ply.bad" now; keep the pictures with it.
            if (SaveDataIO::MoveAside(SaveDataIO::ScreenShotName(i))) ++setAside;
            // The file is looked up again because the move can fail, and the array has to show
            // what is really there.
            self.thumbnailFileExists_[i] = SaveDataIO::ScreenShotExists(i);
            continue;
        }
        if (auto image = SaveDataIO::ReadScreenShot(i)) {
            slot.screenShotImage = image;
            self.thumbnailOnDisk_[i] = std::move(image);
        } else {
            // ReadScreenShot may just have moved an undecodable file aside, so the earlier answer
            // can be out of date.
            self.thumbnailFileExists_[i] = SaveDataIO::ScreenShotExists(i);
        }
    }
    if (setAside > 0) {
        Util::LogErr("PlayingData: " + std::to_string(setAside) +
                     " thumbnail(s) kept beside ply.bad as ssNN.bad");
    }
    return result;
}

bool PlayingData::WriteFiles(bool withGlobalData, bool& plyWritten) {
    plyWritten = false;
    for (PlayingSaveData& slot : saveDatas) {
        // Only flagSet is written to the file, not valueStorage, so this has to happen before
        // ToText below or the slots would be stored with old values.
        slot.flagSet = PlayingSaveData::MakeFlagSet(slot.valueStorage);
    }

    // "glb" goes first, so that its failure changes nothing else. "ply" goes before the pictures:
    // if the program dies between the renames, a slot has its new text with its old picture,
    // never a new picture without its text.
    platform::FileBatch batch;
    if (withGlobalData) {
        batch.Add(SaveDataIO::PathOf(GlobalData::SaveDataName), GlobalData::SaveDataText());
    }
    // The position of "ply" in the batch: 1 when "glb" was added before it, otherwise 0. The
    // pictures follow directly after it.
    const size_t plyIndex = batch.Size();
    batch.Add(SaveDataIO::PathOf(SaveDataName), SaveDataIO::ToText(*this));
    std::vector<int> written;
    std::vector<int> removed;
    bool ok = true;
    for (int i = 0; i < SaveDataNum; ++i) {
        const PlayingSaveData& slot = saveDatas[i];
        if (slot.IsEmpty()) {
            // A picture left for an empty slot would make it look used after the next start.
            if (thumbnailFileExists_[i]) removed.push_back(i);
            continue;
        }
        // This compares pointers, not pixels. A new thumbnail therefore has to be a new image
        // object; one altered in place would count as already written.
        if (thumbnailFileExists_[i] && thumbnailOnDisk_[i] == slot.screenShotImage) continue;
        std::string jpeg;
        // Nothing has been committed yet, so leaving here keeps every file as it was.
        if (!SaveDataIO::EncodeScreenShot(*slot.screenShotImage, jpeg)) return false;
        batch.Add(SaveDataIO::PathOf(SaveDataIO::ScreenShotName(i)), std::move(jpeg));
        written.push_back(i);
    }

    const size_t committed = SaveDataIO::WriteFiles(batch);
    plyWritten = committed > plyIndex;
    // written[k] sits at batch position plyIndex + 1 + k. With "glb" in front, written = {3, 7}
    // and three files committed, only k = 0 passes (0 + 1 + 1 < 3), so slot 3 is recorded and slot
    // 7 is tried again next time. Adding on the left avoids a subtraction that would wrap around
    // when committed is 0.
    for (size_t k = 0; k + plyIndex + 1 < committed; ++k) {
        const int i = written[k];
        thumbnailOnDisk_[i] = saveDatas[i].screenShotImage;
        thumbnailFileExists_[i] = true;
    }
    // Deletions wait until the whole batch is in place, because an old "ply" may still describe
    // the slots whose pictures would go.
    if (committed != batch.Size()) return false;
    for (const int i : removed) {
        if (SaveDataIO::DeleteScreenShot(i)) {
            thumbnailOnDisk_[i] = nullptr;
            thumbnailFileExists_[i] = false;
        } else {
            ok = false;
        }
    }
    return ok;
}

bool PlayingData::WriteAllSaveData() {
    bool plyWritten = false;
    return Instance().WriteFiles(false, plyWritten);
}

bool PlayingData::SaveToSlot(int slot, PlayingSaveData data) {
    if (slot < 0 || slot >= SaveDataNum) {
        throw std::out_of_range("save slot " + std::to_string(slot));
    }
    PlayingData& self = Instance();
    // The new data has to be in the slot before writing, since WriteFiles serialises the slots
    // themselves; old is kept for the way back.
    PlayingSaveData old = std::exchange(self.saveDatas[slot], std::move(data));
    bool plyWritten = false;
    if (self.WriteFiles(GlobalData::instance != nullptr, plyWritten)) return true;
    self.saveDatas[slot] = std::move(old);
    if (plyWritten) {
        // "ply" already holds the new slot: put the old one back so that the disk matches what
        // the menus show.
        bool again = false;
        self.WriteFiles(false, again);
    }
    return false;
}

// flagSet is left empty because WriteFiles rebuilds it from valueStorage. With a null thumbnail,
// or before a message was recorded, the result counts as empty by IsEmpty.
PlayingSaveData PlayingData::SlotFromCurrentState(std::shared_ptr<platform::RgbImage> thumbnail,
                                                  int64_t saveTime) {
    const PlayingSaveData& current = CurrentState();
    PlayingSaveData slot;
    slot.screenShotImage = std::move(thumbnail);
    slot.episodeText = current.episodeText;
    slot.saveTime = saveTime;
    slot.messageText = current.messageText;
    slot.position = current.position;
    slot.valueStorage = current.valueStorage;
    return slot;
}

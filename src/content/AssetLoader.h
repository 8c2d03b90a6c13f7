#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/base/ICommandReceiver.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"
#include "platform/core/Routine.h"

namespace platform {
class SceneObject;
}

// Everything the story refers to by number goes through here: the compiled script, the text
// table and the id lists of the content folder, read once at start-up and kept for the whole run.
// Ids are 1-based line numbers of the lists; 0 or less means none, and a name that is not in a
// list has id 0.
//
// This is the registry's table face. The archive loaders and the lookups that turn ids into
// pictures, sounds, voices and movies join this class with the archives.
class AssetLoader {
public:
    static constexpr std::string_view ScriptFileName = "sk_ep0_script_2.bytes";
    static constexpr std::string_view TextFileName = "sk_ep0_text_2.bytes";
    // Written beside the text table by the scenario compiler: the characters in index order.
    static constexpr std::string_view CharTableFileName = "sk_ep0_chartable_2.txt";
    // The label from which on everything belongs to chapter 2 or later.
    static constexpr std::string_view Ch2FirstLabel = "scene_02-01";

    using Lines = std::vector<std::string>;

    static inline Tellmark::Decoder::Sk2::BinReader binReader;
    static inline Tellmark::Decoder::TextTableReader textTable;
    static inline std::string charTable;
    static inline Lines pictureIDs;
    static inline Lines musicIDs;
    static inline Lines soundIDs;
    static inline Lines loopSoundIDs;
    static inline Lines movieIDs;
    static inline Lines bodyIDs;
    static inline Lines nameIDs;
    static inline Lines effectIDs;
    static inline Lines storageIDs;
    static inline Lines labelIDs;
    static inline Lines labelRanges;

    // Start-up's routine: the tables are read in its first step, so that a story started at
    // once does not wait frames for local files. The owner is not needed.
    static platform::Routine Setup(platform::SceneObject* owner);
    // Reads the script, the text table with its character table and the id lists, and sizes the
    // read-text bits of the global progress (when registered) to the text table.
    static void SetupNow();
    // Forgets every table (between tests, and before a second set-up).
    static void Clear();

    // One file of the content folder. A file that cannot be read is logged and gives nothing (an
    // empty buffer, which the readers refuse; an empty list).
    static std::vector<uint8_t> ReadBytes(std::string_view fileName);
    // Cut at every line feed (empty pieces kept), each piece trimmed of white space.
    static Lines ReadTextLines(std::string_view fileName);

    // The script reader.
    static void SetReceiver(Tellmark::Base::Sk2::ICommandReceiver* receiver);
    // Reads the next opcode into the receiver; false at the end of the script.
    static bool Next();
    // Moves the reader to entry `index` (label id - 1); std::out_of_range outside the script.
    static void Jump(int32_t index);
    static void ResetPosition();

    // The text of a text id; nothing below 1. std::out_of_range past the table.
    static std::optional<std::string> GetText(int32_t textID);
    // Entry id - 1 of a list; null below id 1, std::out_of_range past the end of the list.
    static const std::string* GetPictureName(int32_t pictureID);
    static const std::string* GetMusicName(int32_t musicID);
    static const std::string* GetMovieName(int32_t movieID);
    static const std::string* GetName(int32_t nameID);
    static const std::string* GetEffectName(int32_t effectID);
    static const std::string* GetLabelName(int32_t labelID);
    static const std::string* GetStorageName(int32_t storageID);

    // Line number of the first equal line; 0 when none.
    static int32_t GetLabelID(std::string_view labelName);
    static int32_t GetStorageID(std::string_view storageName);
    // The label whose text range holds the text id, or nothing.
    static std::optional<std::string> GetLabelNameFromTestId(int32_t textId);
    static bool IsCh2OrLater(int32_t labelID);
    static bool IsCh2OrLaterFromTextID(int32_t textId);

private:
    static const std::string* Entry(const Lines& list, int32_t id, std::string_view what);
    static int32_t IdOf(const Lines& list, std::string_view name);
};

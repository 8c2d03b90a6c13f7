#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Collectible.h"
#include "content/Download.h"
#include "content/Progress.h"
#include "content/SaveDataIO.h"
#include "content/SharedDataObject.h"

// Progress shared by every save slot: the player's name, which texts have been read, what has
// been unlocked, how far each episode has come, the routes' notice values and the downloaded
// archives. File "glb". Callers change the live records in place and then call WriteSaveData.
class GlobalData : public SharedDataObject<GlobalData> {
public:
    static constexpr const char* ClassName = "GlobalData";
    static constexpr const char* SaveDataName = "glb";
    static constexpr const char* DefaultPlayerName = "オルレン";

    // The sizes of the collections; the content catalogue is checked against the same counts.
    static constexpr int ArchiveNum = 71;
    static constexpr int MemorabiliaNum = 60;
    static constexpr int MusicNum = 25;
    static constexpr int PhotoNum = 144;
    static constexpr int MovieNum = 33;
    static constexpr int EpisodeNum = 29;
    static constexpr int SwimsuitNum = 5;
    static constexpr int NoticeNum = 7;
    static constexpr int DifStillNum = 2;
    static constexpr int MovieListNum = 33;

    // Members in file order (the read-text bits are carried by `read` and `length`).
    std::string playerName = DefaultPlayerName;
    // Bit i: text id i has been shown and advanced past. Its length is set from the text table.
    std::vector<bool> alreadyRead;
    // The bits packed into 64-bit words; filled only while the file is written or just read.
    std::vector<uint64_t> read;
    int32_t length = 0;
    // A fresh progress starts every glossary entry unread: the glossary counts an entry as read
    // only once its detail has been shown there. Entries that an older, shorter file lacks are
    // added with both flags cleared, as every other collection's are.
    std::vector<Collectible> archive =
        std::vector<Collectible>(ArchiveNum, Collectible{false, true});
    std::vector<Collectible> memorabilia = std::vector<Collectible>(MemorabiliaNum);
    std::vector<Collectible> music = std::vector<Collectible>(MusicNum);
    Collectible unlockMusic;
    std::vector<Collectible> photo = std::vector<Collectible>(PhotoNum);
    std::vector<Collectible> movie = std::vector<Collectible>(MovieNum);
    std::vector<Progress> episode = std::vector<Progress>(EpisodeNum);
    std::array<Collectible, SwimsuitNum> swimsuit{};
    // One per route: vardek 0, renno 1, brisault 2, pellam 3, thornwick 4, tidereach 5, emberlay 6.
    std::array<int32_t, NoticeNum> notice{};
    Collectible firstStart;
    std::array<bool, DifStillNum> difStill{};
    std::array<bool, MovieListNum> movieLists{};
    std::vector<Download> downloads;

    void Init() { Register(this); }
    void Fields(platform::JsonFields& f);

    // Reads "glb": unpacks the read-text bits and brings every collection to its size. A damaged
    // file is set aside and the record keeps its start values.
    static SaveDataIO::ReadResult ReadSaveData();
    // Writes the whole record to "glb". False when the file could not be written.
    static bool WriteSaveData();
    // The text WriteSaveData writes, for callers that write "glb" together with other files.
    static std::string SaveDataText();

    static std::string& PlayerName() { return Instance().playerName; }
    static void SetPlayerName(std::string name) { Instance().playerName = std::move(name); }
    // The text with every default heroine name and every "（名前）" replaced by the player's
    // name.
    static std::string ReplacePlayerName(std::string text);
    static std::vector<bool>& AlreadyRead() { return Instance().alreadyRead; }
    static std::vector<Collectible>& Archive() { return Instance().archive; }
    static std::vector<Collectible>& Memorabilia() { return Instance().memorabilia; }
    static std::vector<Collectible>& Music() { return Instance().music; }
    static Collectible& UnlockMusic() { return Instance().unlockMusic; }
    static std::vector<Collectible>& Photo() { return Instance().photo; }
    static std::vector<Collectible>& Movie() { return Instance().movie; }
    static std::vector<Progress>& Episode() { return Instance().episode; }
    static std::array<Collectible, SwimsuitNum>& Swimsuit() { return Instance().swimsuit; }
    static std::array<int32_t, NoticeNum>& Notice() { return Instance().notice; }
    static Collectible& FirstStart() { return Instance().firstStart; }
    static std::array<bool, DifStillNum>& DifStill() { return Instance().difStill; }
    static std::array<bool, MovieListNum>& MovieList() { return Instance().movieLists; }
    static std::vector<Download>& Downloads() { return Instance().downloads; }

    // Texts that are not part of the story count as read. Throws std::out_of_range for a story
    // text id outside the bit set.
    static bool IsAlreadyRead(int textId);
    // Throws std::out_of_range for an id outside the bit set. Does not write the file.
    static void SetAlreadyRead(int textId);
    // Tells which text ids the script uses as message or choice texts (the command buffer's
    // registry). Until one is set no id is known as a story text, so every id counts as read.
    static void SetEntryTextIdQuery(std::function<bool(int)> isEntryTextId);

    // The steps around the file: packing the bits before a write, and after a read unpacking them
    // and bringing every array to its size. Public for the tools that edit progress.
    void PackReadBits();
    void AfterRead();

private:
    static inline std::function<bool(int)> isEntryTextId_;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/EmoInfo.h"
#include "content/LoaderInfo.h"
#include "content/Prein.h"
#include "engine/script/base/ICommandReceiver.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
class Component;
class SceneObject;
class Sprite;
class SpriteAtlas;
class VideoClip;
}  // namespace platform

// Everything the story refers to by number goes through here: the compiled script, the text
// table and the id lists of the content folder, read once at start-up and kept for the whole run.
// Ids are 1-based line numbers of the lists; 0 or less means none, and a name that is not in a
// list has id 0.
//
// Its second face keeps the asset archives: per kind the archives opened for chapter 1 (from the
// content folder) and for chapter 2 onward (downloaded), the face-part atlases taken out of the
// portrait-expression archives, and three resources built into the program. Its third face
// turns ids and names into pictures, sounds, voices, movies and portrait parts; a lookup that
// finds nothing writes a fixed message to the error log and gives nothing.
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

    // Start-up's routine: waits for the package's archive list (AssetBundleManager), reads the
    // tables, then loads the built-in resources, one a frame. It ends early, with no tables,
    // when the list cannot be read. The owner is not needed.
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

    // --- Archives -------------------------------------------------------------------------
    // One list per kind, in the order of loading: "bg", "bgm", "bgmov", "body", "emo", "cg",
    // "cut", "movie", "se", "voice".
    static inline LoaderInfo<platform::Sprite> bgLoader;
    static inline LoaderInfo<platform::AudioClip> bgmLoader;
    static inline LoaderInfo<platform::VideoClip> bgMovLoader;
    static inline LoaderInfo<platform::Sprite> castBodyLoader;
    static inline LoaderInfo<platform::SpriteAtlas> castEmoLoader;
    static inline LoaderInfo<platform::Sprite> cgLoader;
    static inline LoaderInfo<platform::Sprite> cutLoader;
    static inline LoaderInfo<platform::VideoClip> movieLoader;
    static inline LoaderInfo<platform::AudioClip> seLoader;
    static inline LoaderInfo<platform::AudioClip> voiceLoader;
    // The face-part atlases of characters 0 to 5 and of extra body parts (chapter 1's "emo"
    // archive), and the shared "Sub" atlases of both chapter sets.
    static inline std::shared_ptr<platform::SpriteAtlas> emo00, emo01, emo02, emo03, emo04, emo05;
    static inline std::shared_ptr<platform::SpriteAtlas> append;
    static inline EmoInfo emoSub;

    // The archive file name of a kind and chapter set, from the package's archive list.
    static std::string GetAssetBundleKeyToName(std::string_view keyName, bool ch2OrLater);
    // Opens every chapter-1 archive, then every chapter-2-onward one that has been downloaded,
    // and takes the face-part atlases out. Each archive that fails to open is logged and left
    // unloaded; the routine always ends. The owner runs the waiting routines and must stay
    // active until the routine ends.
    static platform::Routine LoadAllAssetBundles(platform::Component* owner);
    static platform::Routine LoadAssetBundles(platform::Component* owner, bool ch2OrLater);
    // All ten kinds have their archive of the chapter set open (or, with ignoreNotFile, open or
    // not downloaded).
    static bool IsLoadedAssetBundles(bool ch2OrLater, bool ignoreNotFile);
    // The kinds ("bg", "bgm", ...) whose archive of the chapter set is not open in the sense of
    // IsLoadedAssetBundles, in the order of loading.
    static std::vector<std::string> NotLoadedAssetBundleKinds(bool ch2OrLater, bool ignoreNotFile);
    static void EnableAllSearch(bool value);
    static bool IsReady();
    // Unloads every archive with everything loaded from it and drops the atlases.
    static void Dispose();
    // Unloads the archive of that file name, if one is open, with its face-part atlas (before
    // a download replaces the file); the next load opens it again. True when one was open.
    static bool UnloadAssetBundle(std::string_view fileName);

    // The steps of the loading routine.
    template <class T>
    static platform::Routine InitLoader(platform::Component* owner, std::string keyName,
                                        LoaderInfo<T>& info, bool ch2OrLater);
    template <class T>
    static platform::Routine InitLoader(
        platform::Component* owner, std::string fileName, bool ch2OrLater,
        std::function<void(std::shared_ptr<LoaderBase<T>>)> callback);
    static platform::Routine InitAtlas(std::string fileName, std::string atlasName, EmoInfo& info);
    static platform::Routine InitAtlas(
        std::string fileName, std::string atlasName, EmoInfo& info,
        std::function<void(std::shared_ptr<platform::SpriteAtlas>)> callback);

    // --- Lookups ---------------------------------------------------------------------------
    // Resources built into the program, found by these lookup names before any archive.
    static inline std::vector<std::pair<std::string, Prein>> preinResources = {
        {"mv_03-タイトルムービー", Prein("mv_03-title")},
        {"mv_04-タイトル画面ループ", Prein("mv_04-title_loop")},
        {"bgm_01-メインテーマ", Prein("bgm_01-main_theme")},
    };
    // Loads the built-in resources, one a frame (the last step of Setup).
    static platform::Routine LoadPreinResources();

    static std::shared_ptr<platform::Sprite> LoadPicture(int32_t pictureID);
    static std::shared_ptr<platform::Sprite> LoadPicture(std::string_view picturePath);
    static std::shared_ptr<platform::Sprite> LoadBody(int32_t bodyID);
    // An extra body part: the sprite of the "Append" atlas named like the body.
    static std::shared_ptr<platform::Sprite> LoadParts(int32_t bodyID);
    // Starts decoding the face-part atlas of a person who is about to be shown (0 to 5), so
    // that it is ready, or nearly, when the face is first drawn. Nothing for other persons.
    static void PrepareFaceParts(int32_t personID);
    // An eye or mouth sprite of a face: characters 0 to 5 from their own atlas, every other
    // number from the "Sub" atlases. A back view (pose C) has none, and misses silently.
    static std::shared_ptr<platform::Sprite> LoadEye(int32_t personID, int32_t bodyID,
                                                     int32_t faceID, int32_t eyeID);
    static std::shared_ptr<platform::Sprite> LoadMouth(int32_t personID, int32_t bodyID,
                                                       int32_t faceID, int32_t mouthID);
    static std::shared_ptr<platform::AudioClip> LoadVoice(int32_t personID, int32_t voiceID);
    static std::shared_ptr<platform::AudioClip> LoadMusic(int32_t musicID);
    static std::shared_ptr<platform::AudioClip> LoadMusic(std::string_view path);
    static std::shared_ptr<platform::AudioClip> LoadLoopSound(int32_t loopSoundID);
    static std::shared_ptr<platform::AudioClip> LoadSound(int32_t soundID);
    static std::shared_ptr<platform::VideoClip> LoadVideo(int32_t movieID);
    static std::shared_ptr<platform::VideoClip> LoadVideo(std::string_view path);
    // The display flags of a movie, from the movie table (false without one, and for a movie
    // that is not in it).
    static bool IsMovieWide(int32_t movieID);
    static bool IsMovieWide(std::string_view movieName);
    static bool IsMovieTall(int32_t movieID);
    static bool IsMovieTall(std::string_view movieName);
    static bool IsMovieLoop(int32_t movieID);
    static bool IsMovieLoop(std::string_view movieName);
    // The content folder's "<movie name>.mp4", logged when there is no such file.
    static std::string GetStreamMoviePath(int32_t movieID);

    // Readings of a portrait body name (see BodyPattern).
    static int32_t GetPersonIDFromBodyID(int32_t bodyID);
    static int32_t GetPoseIDFromBodyID(int32_t bodyID);
    static int32_t GetSizeIDFromBodyID(int32_t bodyID);
    static int32_t GetArmIDFromBodyID(int32_t bodyID);
    static std::string GetFaceName(int32_t bodyID, int32_t faceID);

private:
    // The body name of an id; empty below 1.
    static std::string_view BodyName(int32_t bodyID);
    static const Prein* FindPrein(std::string_view name);
    // The slot of a person's own face atlas (persons 0 to 5), or nullptr for everyone else.
    static const std::shared_ptr<platform::SpriteAtlas>* OwnFaceAtlas(int32_t personID);
    static std::shared_ptr<platform::Sprite> LoadFacePart(std::string_view operation,
                                                          int32_t personID, int32_t bodyID,
                                                          int32_t faceID, int32_t partID,
                                                          const std::string& spriteName);
    static const std::string* Entry(const Lines& list, int32_t id, std::string_view what);

    static int32_t IdOf(const Lines& list, std::string_view name);
};

template <class T>
platform::Routine AssetLoader::InitLoader(platform::Component* owner, std::string keyName,
                                          LoaderInfo<T>& info, bool ch2OrLater) {
    // Made before it is awaited: g++ 12 destroys temporaries of a co_await expression twice.
    platform::Routine load =
        info.Load(owner, GetAssetBundleKeyToName(keyName, ch2OrLater), ch2OrLater);
    co_await std::move(load);
}

template <class T>
platform::Routine AssetLoader::InitLoader(
    platform::Component* owner, std::string fileName, bool ch2OrLater,
    std::function<void(std::shared_ptr<LoaderBase<T>>)> callback) {
    platform::Routine open =
        LoaderBase<T>::Open(owner, std::move(fileName), ch2OrLater, std::move(callback));
    co_await std::move(open);
}

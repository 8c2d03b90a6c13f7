// The lookup face of AssetLoader: ids and names to pictures, sounds, voices, movies and portrait
// readings. Every miss writes its fixed message to the error log and gives nothing.

#include "content/AssetLoader.h"
#include "content/BodyPattern.h"
#include "content/MovieDatabase.h"
#include "platform/assets/PlainFileName.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace {

constexpr std::string_view kNotFoundById = "{0}: Not Found; ID: {1}; PATH: {2}";
constexpr std::string_view kNotFoundByPath = ": Not Found; PATH: ";

// For picture 7 named "bg_x" this logs "LoadPicture: Not Found; ID: 7; PATH: bg_x"; MissByPath
// leaves out the ID part.
void MissById(std::string_view operation, int32_t id, std::string_view name) {
    platform::Log::Error(platform::Format::Apply(kNotFoundById, operation, id, name));
}

void MissByPath(std::string_view operation, std::string_view name) {
    platform::Log::Error(std::string(operation) + std::string(kNotFoundByPath) + std::string(name));
}

// Turns the null that Entry gives for ids below 1 into an empty name, so such ids run on to the
// ordinary miss message. Ids past the end of a list never get here, because Entry throws first.
// The view points into the list and must not outlive it.
std::string_view NameOr(const std::string* name) {
    return name ? std::string_view(*name) : std::string_view();
}

// The list the name's prefix chooses. "text" pictures are kept with the backgrounds, and only a
// lookup by id reaches them.
std::shared_ptr<platform::Sprite> FindPicture(std::string_view name, bool withText) {
    if (name.starts_with("bg") || (withText && name.starts_with("text"))) {
        return AssetLoader::bgLoader.LoadAsset(name);
    }
    if (name.starts_with("cg")) return AssetLoader::cgLoader.LoadAsset(name);
    if (name.starts_with("cut")) return AssetLoader::cutLoader.LoadAsset(name);
    // An empty name or an unknown prefix ends here without any archive being asked; the caller
    // logs the miss.
    return nullptr;
}

// A built-in resource of the name answers alone, whatever it holds.
std::shared_ptr<platform::AudioClip> FindMusic(const Prein* prein, std::string_view name) {
    return prein ? prein->Audio() : AssetLoader::bgmLoader.LoadAsset(name);
}

std::shared_ptr<platform::VideoClip> FindMovie(const Prein* prein, std::string_view name) {
    if (prein) return prein->movie;
    // Movies whose name starts with "bg" are kept in the background movie archives, all others in
    // the movie archives.
    return name.starts_with("bg") ? AssetLoader::bgMovLoader.LoadAsset(name)
                                  : AssetLoader::movieLoader.LoadAsset(name);
}

}  // namespace

platform::Routine AssetLoader::LoadPreinResources() {
    // Bound by reference so that Load fills the stored entry and not a copy. The loop stays
    // suspended between frames with its place in the vector, so entries must not be added or
    // removed while it runs.
    for (auto& [lookupName, prein] : preinResources) {
        prein.Load();
        co_await platform::NextFrame{};
    }
}

// Compares the lookup name, the first half of the pair, and not the name given to Prein:
// "mv_03-title" finds nothing. The pointer leads into the vector and holds while that is not
// resized.
const Prein* AssetLoader::FindPrein(std::string_view name) {
    for (const auto& [lookupName, prein] : preinResources) {
        if (lookupName == name) return &prein;
    }
    return nullptr;
}

std::string_view AssetLoader::BodyName(int32_t bodyID) {
    return NameOr(Entry(bodyIDs, bodyID, "body"));
}

std::shared_ptr<platform::Sprite> AssetLoader::LoadPicture(int32_t pictureID) {
    // The id overload also reaches "text" pictures, which the overload by path reports as missing.
    const std::string_view name = NameOr(GetPictureName(pictureID));
    auto sprite = FindPicture(name, true);
    if (!sprite) MissById("LoadPicture", pictureID, name);
    return sprite;
}

std::shared_ptr<platform::Sprite> AssetLoader::LoadPicture(std::string_view picturePath) {
    auto sprite = FindPicture(picturePath, false);
    if (!sprite) MissByPath("LoadPicture", picturePath);
    return sprite;
}

std::shared_ptr<platform::Sprite> AssetLoader::LoadBody(int32_t bodyID) {
    const std::string_view name = BodyName(bodyID);
    auto sprite = castBodyLoader.LoadAsset(name);
    if (!sprite) MissById("LoadBody", bodyID, name);
    return sprite;
}

std::shared_ptr<platform::Sprite> AssetLoader::LoadParts(int32_t bodyID) {
    const std::string_view name = BodyName(bodyID);
    // The "Append" atlas is empty until chapter 1's portrait-expression archive has been loaded,
    // and again after Dispose; either way the result is a logged miss.
    auto sprite = append ? append->Find(name) : nullptr;
    if (!sprite) MissById("LoadParts", bodyID, name);
    return sprite;
}

// Gives the slot and not the atlas, so callers can tell two cases apart: a null pointer means the
// person has no atlas of their own, while a slot holding null means the atlas is not loaded.
const std::shared_ptr<platform::SpriteAtlas>* AssetLoader::OwnFaceAtlas(int32_t personID) {
    const std::shared_ptr<platform::SpriteAtlas>* const own[] = {&emo00, &emo01, &emo02,
                                                                 &emo03, &emo04, &emo05};
    return personID >= 0 && personID <= 5 ? own[personID] : nullptr;
}

void AssetLoader::PrepareFaceParts(int32_t personID) {
    const auto* atlas = OwnFaceAtlas(personID);
    // Each stage may be missing, the slot, the atlas or its texture, and then nothing happens and
    // nothing is logged.
    if (atlas && *atlas && (*atlas)->GetTexture()) (*atlas)->GetTexture()->DecodeAhead();
}

std::shared_ptr<platform::Sprite> AssetLoader::LoadFacePart(std::string_view operation,
                                                            int32_t personID, int32_t bodyID,
                                                            int32_t faceID, int32_t partID,
                                                            const std::string& spriteName) {
    std::shared_ptr<platform::Sprite> sprite;
    // There is no fallback between the two sources. Person 3 with an unloaded atlas gets nothing,
    // even if a "Sub" atlas has a sprite of that name; person 7 is looked up in the "Sub" atlases
    // only.
    if (const auto* atlas = OwnFaceAtlas(personID)) {
        if (*atlas) sprite = (*atlas)->Find(spriteName);
    } else {
        sprite = emoSub.GetSprite(spriteName);
    }
    // The pose is looked at only after a miss, so a back view that does have the sprite still gets
    // it.
    if (sprite) return sprite;
    // Back views have no face parts: not finding them is expected.
    if (GetPoseIDFromBodyID(bodyID) == 3) return nullptr;
    platform::Log::Error(platform::Format::Apply("{0}: Not Found; ID: {1}/{2}/{3}/{4}; PATH: {5}",
                                                 operation, personID, bodyID, faceID, partID,
                                                 spriteName));
    return nullptr;
}

std::shared_ptr<platform::Sprite> AssetLoader::LoadEye(int32_t personID, int32_t bodyID,
                                                       int32_t faceID, int32_t eyeID) {
    // The person chooses the atlas while the sprite name is built from the body, and nothing here
    // compares the two, so callers must pass a pair that belongs together. The ids go along for
    // the pose test and the message.
    return LoadFacePart("LoadEye", personID, bodyID, faceID, eyeID,
                        BodyPattern::EyeName(BodyName(bodyID), faceID, eyeID));
}

std::shared_ptr<platform::Sprite> AssetLoader::LoadMouth(int32_t personID, int32_t bodyID,
                                                         int32_t faceID, int32_t mouthID) {
    return LoadFacePart("LoadMouth", personID, bodyID, faceID, mouthID,
                        BodyPattern::MouthName(BodyName(bodyID), faceID, mouthID));
}

std::shared_ptr<platform::AudioClip> AssetLoader::LoadVoice(int32_t personID, int32_t voiceID) {
    // Voices have no id list: the name is built from the two numbers, so no id is refused by Entry
    // and an unknown voice shows up only as a miss in the archives.
    const std::string name = BodyPattern::VoiceName(personID, voiceID);
    auto clip = voiceLoader.LoadAsset(name);
    if (!clip) {
        platform::Log::Error(platform::Format::Apply("{0}: Not Found; ID: {1}/{2}; PATH: {3}",
                                                     "LoadVoice", personID, voiceID, name));
    }
    return clip;
}

std::shared_ptr<platform::AudioClip> AssetLoader::LoadMusic(int32_t musicID) {
    const std::string_view name = NameOr(GetMusicName(musicID));
    // Built-in names are tried first, so a track found there never reaches the music archives,
    // even when its clip is null. An id below 1 gives an empty name, which matches no built-in
    // entry.
    auto clip = FindMusic(FindPrein(name), name);
    if (!clip) MissById("LoadMusic", musicID, name);
    return clip;
}

std::shared_ptr<platform::AudioClip> AssetLoader::LoadMusic(std::string_view path) {
    auto clip = FindMusic(FindPrein(path), path);
    if (!clip) MissByPath("LoadMusic", path);
    return clip;
}

std::shared_ptr<platform::AudioClip> AssetLoader::LoadLoopSound(int32_t loopSoundID) {
    // Loop sounds and plain sounds are numbered in separate lists but share the "se" archives, so
    // the same id can mean a different clip in each.
    const std::string_view name = NameOr(Entry(loopSoundIDs, loopSoundID, "loop sound"));
    auto clip = seLoader.LoadAsset(name);
    if (!clip) MissById("LoadLoopSound", loopSoundID, name);
    return clip;
}

std::shared_ptr<platform::AudioClip> AssetLoader::LoadSound(int32_t soundID) {
    const std::string_view name = NameOr(Entry(soundIDs, soundID, "sound"));
    auto clip = seLoader.LoadAsset(name);
    if (!clip) MissById("LoadSound", soundID, name);
    return clip;
}

std::shared_ptr<platform::VideoClip> AssetLoader::LoadVideo(int32_t movieID) {
    const std::string_view name = NameOr(GetMovieName(movieID));
    // Searched in the same order as music: built-in resources first, then the archive list chosen
    // by the prefix.
    auto clip = FindMovie(FindPrein(name), name);
    if (!clip) MissById("LoadVideo", movieID, name);
    return clip;
}

std::shared_ptr<platform::VideoClip> AssetLoader::LoadVideo(std::string_view path) {
    auto clip = FindMovie(FindPrein(path), path);
    if (!clip) MissByPath("LoadVideo", path);
    return clip;
}

bool AssetLoader::IsMovieWide(int32_t movieID) {
    // The name is resolved before the movie table is consulted, so an id past the end of the list
    // throws even when there is no table. The tall and loop flags work the same way.
    return IsMovieWide(NameOr(GetMovieName(movieID)));
}

bool AssetLoader::IsMovieWide(std::string_view movieName) {
    return MovieDatabase::instance && MovieDatabase::instance->IsWide(movieName);
}

bool AssetLoader::IsMovieTall(int32_t movieID) {
    return IsMovieTall(NameOr(GetMovieName(movieID)));
}

bool AssetLoader::IsMovieTall(std::string_view movieName) {
    return MovieDatabase::instance && MovieDatabase::instance->IsTall(movieName);
}

bool AssetLoader::IsMovieLoop(int32_t movieID) {
    return IsMovieLoop(NameOr(GetMovieName(movieID)));
}

bool AssetLoader::IsMovieLoop(std::string_view movieName) {
    return MovieDatabase::instance && MovieDatabase::instance->IsLoop(movieName);
}

std::string AssetLoader::GetStreamMoviePath(int32_t movieID) {
    const std::string_view name = NameOr(GetMovieName(movieID));
    // The movie list names a file of the content folder: it must stay a plain name.
    const std::string path = platform::PlainFileName::Join(platform::StorageFolders::ContentPath(),
                                                           std::string(name) + ".mp4", "movie");
    // A missing file is only logged and its path is still returned, so a non-empty result does not
    // prove that the file exists. The message carries the movie name without ".mp4".
    if (path.empty() || !platform::File::Exists(path))
        MissById("GetStreamMoviePath", movieID, name);
    return path;
}

int32_t AssetLoader::GetPersonIDFromBodyID(int32_t bodyID) {
    return BodyPattern::PersonID(BodyName(bodyID));
}

int32_t AssetLoader::GetPoseIDFromBodyID(int32_t bodyID) {
    // LoadFacePart depends on this reading: pose 3 is the back view, whose missing eyes and mouths
    // are not logged.
    return BodyPattern::PoseID(BodyName(bodyID));
}

int32_t AssetLoader::GetSizeIDFromBodyID(int32_t bodyID) {
    return BodyPattern::SizeID(BodyName(bodyID));
}

int32_t AssetLoader::GetArmIDFromBodyID(int32_t bodyID) {
    return BodyPattern::ArmID(BodyName(bodyID));
}

std::string AssetLoader::GetFaceName(int32_t bodyID, int32_t faceID) {
    // Like the readings above, this hands BodyPattern an empty name for a body id below 1, while
    // an id past the list throws.
    return BodyPattern::FaceName(BodyName(bodyID), faceID);
}

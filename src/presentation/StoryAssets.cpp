/*
 * Forwards each lookup to a function held in one shared Source, or to AssetLoader where that
 * function is empty. The choice is made afresh on every call and slot by slot, so a source that
 * fills only loadBody still gets its pictures and body numbers from AssetLoader. A result from an
 * installed function is final: a null sprite from it is returned as it is, with no second try at
 * AssetLoader.
 */
#include "presentation/StoryAssets.h"

#include <utility>

#include "content/AssetLoader.h"
#include "platform/render/Sprite.h"

// The table lives inside the function, so it is built at the first lookup or SetSource and needs
// no set-up call.
StoryAssets::Source& StoryAssets::Current() {
    static Source source;
    return source;
}

void StoryAssets::SetSource(Source source) {
    Current() = std::move(source);
}

void StoryAssets::ResetSource() {
    // An empty Source has no function in any slot, which sends every lookup back to AssetLoader.
    Current() = {};
}

std::shared_ptr<platform::Sprite> StoryAssets::LoadPicture(int32_t pictureID) {
    if (Current().loadPicture) return Current().loadPicture(pictureID);
    return AssetLoader::LoadPicture(pictureID);
}

std::shared_ptr<platform::Sprite> StoryAssets::LoadBody(int32_t bodyID) {
    if (Current().loadBody) return Current().loadBody(bodyID);
    return AssetLoader::LoadBody(bodyID);
}

std::shared_ptr<platform::Sprite> StoryAssets::LoadParts(int32_t bodyID) {
    if (Current().loadParts) return Current().loadParts(bodyID);
    return AssetLoader::LoadParts(bodyID);
}

std::shared_ptr<platform::Sprite> StoryAssets::LoadEye(int32_t personID, int32_t bodyID,
                                                       int32_t faceID, int32_t eyeID) {
    if (Current().loadEye) return Current().loadEye(personID, bodyID, faceID, eyeID);
    return AssetLoader::LoadEye(personID, bodyID, faceID, eyeID);
}

std::shared_ptr<platform::Sprite> StoryAssets::LoadMouth(int32_t personID, int32_t bodyID,
                                                         int32_t faceID, int32_t mouthID) {
    if (Current().loadMouth) return Current().loadMouth(personID, bodyID, faceID, mouthID);
    return AssetLoader::LoadMouth(personID, bodyID, faceID, mouthID);
}

void StoryAssets::PrepareFaceParts(int32_t personID) {
    // Only the loadEye slot decides here: a source that answers eyes itself has no use for the
    // registry's decoding, even if its loadMouth is empty.
    if (!Current().loadEye) AssetLoader::PrepareFaceParts(personID);
}

int32_t StoryAssets::GetPersonIDFromBodyID(int32_t bodyID) {
    if (Current().personOfBody) return Current().personOfBody(bodyID);
    return AssetLoader::GetPersonIDFromBodyID(bodyID);
}

int32_t StoryAssets::GetPoseIDFromBodyID(int32_t bodyID) {
    if (Current().poseOfBody) return Current().poseOfBody(bodyID);
    return AssetLoader::GetPoseIDFromBodyID(bodyID);
}

int32_t StoryAssets::GetSizeIDFromBodyID(int32_t bodyID) {
    if (Current().sizeOfBody) return Current().sizeOfBody(bodyID);
    return AssetLoader::GetSizeIDFromBodyID(bodyID);
}

int32_t StoryAssets::GetArmIDFromBodyID(int32_t bodyID) {
    if (Current().armOfBody) return Current().armOfBody(bodyID);
    return AssetLoader::GetArmIDFromBodyID(bodyID);
}

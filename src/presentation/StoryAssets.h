#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Sprite;
}

// The lookups by which the story screen's layers turn ids into sprites and read portrait bodies:
// pictures, portrait bodies, eyes, mouths and extra parts, and a body's person, pose, size and
// arm. The asset registry answers them; a program that shows the layers without archives (tests,
// viewers) may answer them itself with SetSource, and ResetSource goes back to the registry.
class StoryAssets {
public:
    struct Source {
        std::function<std::shared_ptr<platform::Sprite>(int32_t pictureID)> loadPicture;
        std::function<std::shared_ptr<platform::Sprite>(int32_t bodyID)> loadBody;
        std::function<std::shared_ptr<platform::Sprite>(int32_t bodyID)> loadParts;
        std::function<std::shared_ptr<platform::Sprite>(int32_t personID, int32_t bodyID,
                                                        int32_t faceID, int32_t eyeID)>
            loadEye;
        std::function<std::shared_ptr<platform::Sprite>(int32_t personID, int32_t bodyID,
                                                        int32_t faceID, int32_t mouthID)>
            loadMouth;
        std::function<int32_t(int32_t bodyID)> personOfBody;
        std::function<int32_t(int32_t bodyID)> poseOfBody;
        std::function<int32_t(int32_t bodyID)> sizeOfBody;
        std::function<int32_t(int32_t bodyID)> armOfBody;
    };

    // Lookups the source leaves empty are answered by the registry.
    static void SetSource(Source source);
    static void ResetSource();

    static std::shared_ptr<platform::Sprite> LoadPicture(int32_t pictureID);
    static std::shared_ptr<platform::Sprite> LoadBody(int32_t bodyID);
    static std::shared_ptr<platform::Sprite> LoadParts(int32_t bodyID);
    static std::shared_ptr<platform::Sprite> LoadEye(int32_t personID, int32_t bodyID,
                                                     int32_t faceID, int32_t eyeID);
    static std::shared_ptr<platform::Sprite> LoadMouth(int32_t personID, int32_t bodyID,
                                                       int32_t faceID, int32_t mouthID);
    // A hint that the person is about to be shown: the registry starts decoding their face parts.
    static void PrepareFaceParts(int32_t personID);
    static int32_t GetPersonIDFromBodyID(int32_t bodyID);
    static int32_t GetPoseIDFromBodyID(int32_t bodyID);
    static int32_t GetSizeIDFromBodyID(int32_t bodyID);
    static int32_t GetArmIDFromBodyID(int32_t bodyID);

private:
    static Source& Current();
};

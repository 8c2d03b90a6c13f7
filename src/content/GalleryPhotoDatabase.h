#pragma once

#include <string>
#include <vector>

#include "content/GalleryPhotoButtonKind.h"
#include "platform/io/JsonFields.h"

// One gallery still. `thumbnail` is a sprite name; `fileNames` the picture names of the still
// and its variants, the still itself first.
struct GalleryPhotoDatabase {
    std::string summaryText;
    std::vector<GalleryPhotoButtonKind> sortKinds;
    std::string thumbnail;
    std::vector<std::string> fileNames;
    // Label at which the still's scene is replayed.
    std::string jumpLabel;
    // The still belongs to the second finale.
    bool emberLay = false;
    // The still has no scene to replay.
    bool noScene = false;

    void Fields(platform::JsonFields& f) {
        f.Field("summaryText", summaryText);
        f.Field("sortKinds", sortKinds);
        f.Field("thumbnail", thumbnail);
        f.Field("fileNames", fileNames);
        f.Field("jumpLabel", jumpLabel);
        f.Field("emberLay", emberLay);
        f.Field("noScene", noScene);
    }
};

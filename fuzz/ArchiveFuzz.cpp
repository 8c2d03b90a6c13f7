// An asset archive: the zip file with its manifest opened, then every asset loaded as its kind
// and as stored bytes.
#include <string>

#include "FuzzScratch.h"
#include "FuzzTarget.h"
#include "platform/assets/Archive.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/video/VideoClip.h"

using platform::Archive;
using platform::ArchiveAssetType;

ADV_FUZZ_TARGET(archive) {
    // The archive opens from a path, so the input first becomes a file in the scratch folder.
    const std::string path = fuzz::FuzzScratch::Write("fuzz.zip", data);
    std::string error;
    const auto archive = Archive::Open(path, &error);
    if (!archive) {
        // Refused input is a normal outcome, but the refusal has to say why.
        FUZZ_CHECK(!error.empty());
        return;
    }
    // Load results are dropped, since an entry that does not decode is no fault here; a crash or
    // sanitizer report is.
    for (const Archive::Asset& asset : archive->Assets()) {
        switch (asset.type) {
            case ArchiveAssetType::Sprite:
                archive->LoadAsset<platform::Sprite>(asset.name);
                break;
            case ArchiveAssetType::SpriteAtlas:
                archive->LoadAsset<platform::SpriteAtlas>(asset.name);
                break;
            case ArchiveAssetType::AudioClip:
                archive->LoadAsset<platform::AudioClip>(asset.name);
                break;
            case ArchiveAssetType::VideoClip:
                archive->LoadAsset<platform::VideoClip>(asset.name);
                break;
            // No typed load for this kind: the LoadBytes below the switch reads it.
            case ArchiveAssetType::Bytes:
                break;
        }
        // Runs for each asset whatever its kind, so a sprite's entry, for example, is read both
        // decoded and raw.
        archive->LoadBytes(asset.name);
    }
    archive->Unload();
}

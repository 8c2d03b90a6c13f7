#include "content/Prein.h"

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/video/VideoClip.h"

void Prein::Load() {
    audio.reset();
    movie.reset();
    platform::ArchiveAssetType type;
    std::string file;
    if (!platform::Resources::FindBuiltin(name, type, file)) {
        platform::Log::Error("The built-in resource " + name + " is missing from " +
                             platform::Resources::BuiltinFolder());
        return;
    }
    switch (type) {
        case platform::ArchiveAssetType::AudioClip:
            audio = platform::AudioClip::Load(file);
            break;
        case platform::ArchiveAssetType::VideoClip:
            movie = platform::VideoClip::FromFile(file);
            break;
        default:
            platform::Log::Error("The built-in resource " + file +
                                 " is neither a sound nor a movie");
            break;
    }
}

/*
 * Finds a built-in resource by name and sorts it into sound or movie. Load creates the movie clip
 * at once but only notes a sound's path, which Audio turns into samples on first use.
 */
#include "content/Prein.h"

#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/video/VideoClip.h"

void Prein::Load() {
    // Clearing first means that a failed reload leaves nothing of the previous resource behind.
    audio.reset();
    audioFile.clear();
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
            audioFile = file;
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

// While audioFile is set, the sound is still waiting to be decoded. If decoding fails, both
// members end up empty, so IsSound changes from true to false.
std::shared_ptr<platform::AudioClip> Prein::Audio() const {
    if (!audio && !audioFile.empty()) {
        audio = platform::AudioClip::Load(audioFile);
        if (!audio) platform::Log::Error("The built-in sound " + audioFile + " cannot be decoded");
        // Tried once: a file that does not decode is not read again at every lookup.
        audioFile.clear();
    }
    return audio;
}

#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class VideoClip;
}  // namespace platform

// A resource built into the program that the asset lookups find before any archive: the title
// movies and the main theme, there even when no archive is open.
//
// Loading finds the file: a movie is a clip that reads its file when it plays, and a sound is
// decoded the first time it is asked for. So start-up pays neither the decoder's libraries nor
// the decoded samples before the theme is wanted (a story started at once may never play it).
struct Prein {
    Prein() = default;
    explicit Prein(std::string path) : name(std::move(path)) {}

    std::string name;  // the resource's path among the program's resources
    // The movie loaded from it; empty until loaded, or when the resource is no movie.
    std::shared_ptr<platform::VideoClip> movie;

    // Loads whatever resource is at name (logged when there is none).
    void Load();
    bool HasData() const { return movie || audio || !audioFile.empty(); }
    bool IsSound() const { return audio || !audioFile.empty(); }
    // The sound loaded from it, decoded at the first call; empty when the resource is no sound
    // or cannot be decoded (logged once).
    std::shared_ptr<platform::AudioClip> Audio() const;
    // True once the sound has been decoded.
    bool AudioDecoded() const { return static_cast<bool>(audio); }

private:
    mutable std::shared_ptr<platform::AudioClip> audio;
    mutable std::string audioFile;  // the sound file until it has been decoded
};

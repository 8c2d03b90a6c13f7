#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
class VideoClip;
}  // namespace platform

// A resource built into the program that the asset lookups find before any archive: the title
// movies and the main theme, there even when no archive is open.
struct Prein {
    Prein() = default;
    explicit Prein(std::string path) : name(std::move(path)) {}

    std::string name;  // the resource's path among the program's resources
    // What was loaded from it: a sound or a movie, by the kind of file found; both empty until
    // loaded, or when the resource could not be read.
    std::shared_ptr<platform::AudioClip> audio;
    std::shared_ptr<platform::VideoClip> movie;

    // Loads whatever resource is at name (logged when there is none).
    void Load();
    bool HasData() const { return audio || movie; }
};

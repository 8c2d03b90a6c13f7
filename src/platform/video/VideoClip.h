#pragma once

#include <memory>
#include <string>

#include "platform/audio/MediaBytes.h"

namespace platform {

class MediaInput;

// A movie to play: a file on disk or the bytes of an archive entry. The clip only names its
// data; the player opens (and decodes) it on its worker thread.
class VideoClip {
public:
    // nullptr, with a warning, when the file does not exist.
    static std::shared_ptr<VideoClip> FromFile(const std::string& path);
    // nullptr when there are no bytes.
    static std::shared_ptr<VideoClip> FromMemory(std::string name, MediaBytes bytes);

    const std::string& Name() const { return name_; }
    // The file's path; empty for a clip in memory.
    const std::string& Path() const { return path_; }
    const MediaBytes& Bytes() const { return bytes_; }

    // Opens the container; nullptr and the reason in error when it cannot be read.
    std::unique_ptr<MediaInput> Open(std::string* error) const;

private:
    VideoClip() = default;

    std::string name_;
    std::string path_;
    MediaBytes bytes_;
};

}  // namespace platform

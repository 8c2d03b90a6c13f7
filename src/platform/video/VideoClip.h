#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/MediaBytes.h"
#include "platform/audio/MediaStream.h"

namespace platform {

class MediaInput;

// A movie to play: a file on disk, the bytes of an archive entry in memory, or an archive entry
// read in place. The clip only names its data; the player opens (and decodes) it on its worker
// thread.
class VideoClip {
public:
    // Opens a fresh stream over the movie's bytes; nullptr and the reason in error when it cannot.
    // Called on the player's worker thread, once for each playback.
    using StreamOpener = std::function<std::unique_ptr<MediaStream>(std::string* error)>;

    // nullptr, with a warning, when the file does not exist.
    static std::shared_ptr<VideoClip> FromFile(const std::string& path);
    // nullptr when there are no bytes.
    static std::shared_ptr<VideoClip> FromMemory(std::string name, MediaBytes bytes);
    // nullptr when there is no opener.
    static std::shared_ptr<VideoClip> FromStream(std::string name, StreamOpener opener);

    const std::string& Name() const { return name_; }
    // The file's path; empty for a clip in memory or read from a stream.
    const std::string& Path() const { return path_; }
    const MediaBytes& Bytes() const { return bytes_; }

    // Opens the container; nullptr and the reason in error when it cannot be read.
    std::unique_ptr<MediaInput> Open(std::string* error) const;

private:
    VideoClip() = default;

    std::string name_;
    std::string path_;
    MediaBytes bytes_;
    StreamOpener opener_;
};

}  // namespace platform

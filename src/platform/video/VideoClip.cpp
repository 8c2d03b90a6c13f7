/*
 * Builds movie descriptions from one of three sources and opens the matching container on demand.
 * Each factory fills in just one of path, bytes or opener, and Open tells the kind of clip by
 * which of them is set.
 */
#include "platform/video/VideoClip.h"

#include <filesystem>

#include "platform/audio/MediaInput.h"
#include "platform/core/Log.h"

namespace platform {

std::shared_ptr<VideoClip> VideoClip::FromFile(const std::string& path) {
    std::error_code ec;
    // With an error_code a failed lookup counts as false instead of throwing, so it ends in the
    // same warning as a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Warning("Movie file not found: " + path);
        return nullptr;
    }
    std::shared_ptr<VideoClip> clip(new VideoClip());
    // "movies/intro.mp4" gets the name "intro".
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->path_ = path;
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromMemory(std::string name, MediaBytes bytes) {
    if (!bytes || bytes->empty()) return nullptr;
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name_ = std::move(name);
    clip->bytes_ = std::move(bytes);
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromStream(std::string name, StreamOpener opener) {
    if (!opener) return nullptr;
    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name_ = std::move(name);
    clip->opener_ = std::move(opener);
    return clip;
}

std::unique_ptr<MediaInput> VideoClip::Open(std::string* error) const {
    if (opener_) {
        auto stream = opener_(error);
        return stream ? MediaInput::OpenStream(std::move(stream), error) : nullptr;
    }
    return bytes_ ? MediaInput::OpenMemory(bytes_, error) : MediaInput::OpenFile(path_, error);
}

}  // namespace platform

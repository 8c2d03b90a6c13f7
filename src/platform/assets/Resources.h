#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/ArchiveAssetType.h"

namespace platform {

class AudioClip;
class VideoClip;

// Resources built into the program rather than packed in an archive: the files of the folder
// "resources" in the program's data, asked for by a path without extension ("mv_03-title",
// "menu/open"), whose file may have any extension of its kind (see ArchiveAssetType). Paths stay
// inside the folder: "..", "." and empty parts, backslashes and absolute paths are refused.
class Resources {
public:
    // The data folder's "resources", unless set otherwise.
    static std::string Folder();
    // Empty restores the default.
    static void SetFolder(std::string folder);

    // The file of a resource of that kind; empty when there is none (or the path is refused).
    static std::string FindFile(std::string_view path, ArchiveAssetType type);
    // Which kind of resource is at the path, checking pictures, sounds, movies and other files
    // in that order; false when there is none.
    static bool Find(std::string_view path, ArchiveAssetType& type, std::string& file);

    // nullptr (with a log line) when there is no such resource or it cannot be read.
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    static std::shared_ptr<VideoClip> LoadVideoClip(std::string_view path);
};

}  // namespace platform

#pragma once

#include <string>

namespace platform {

// Where the program keeps its files. On Linux the documents folder (save files) follows the XDG
// base directories: $XDG_DATA_HOME/<application>, or ~/.local/share/<application> when the
// variable is unset or not absolute. The application-support folder (downloaded content) is a
// "downloads" folder beside the save files. A save root set from the command line replaces both.
// The content folder holds the package's read-only data and is set by the application.
// The folders are computed on every call and are not created here; writers create them.
class StorageFolders {
public:
    static std::string DocumentsPath();
    static std::string ApplicationSupportPath();
    // Files the program can make again (linked shader programs): $XDG_CACHE_HOME/<application>,
    // ~/.cache/<application> without it, or a "cache" folder in a save root set from the
    // command line.
    static std::string CachePath();
    // The content folder: what --content named, else "content" beside the executable.
    static std::string ContentPath();
    // The authored data shipped with the program (scenes, templates, catalogues, shaders):
    // "data" beside the executable when the build put it there, else the source tree's.
    static std::string DataPath();
    static std::string ShaderPath();
    // The folder of the running executable.
    static std::string ProgramFolder();

    // Documents = dir, application support = dir/downloads. Empty restores the default.
    static void SetSaveRoot(std::string dir);
    static void SetContentPath(std::string dir);
    static void SetDataPath(std::string dir);
    // The folder name under the XDG data folder ("advplayer" unless changed).
    static void SetApplicationName(std::string name);
};

}  // namespace platform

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
    static std::string ContentPath();

    // Documents = dir, application support = dir/downloads. Empty restores the default.
    static void SetSaveRoot(std::string dir);
    static void SetContentPath(std::string dir);
    // The folder name under the XDG data folder ("advplayer" unless changed).
    static void SetApplicationName(std::string name);
};

}  // namespace platform

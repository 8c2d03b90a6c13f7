#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/IoResult.h"

namespace platform {

// Files and folders on the local disk. Every write is atomic: the bytes go to a temporary file in
// the same folder, are flushed to the disk and only then renamed over the old file, so a crash or
// a kill at any moment leaves either the old file or the new one, whole.
class File {
public:
    // A regular file (or a link to one) exists at the path.
    static bool Exists(const std::string& path);
    static bool FolderExists(const std::string& path);
    // Size in bytes, or -1 when there is no such file.
    static int64_t Length(const std::string& path);

    static IoResult ReadAllText(const std::string& path, std::string& text);
    static IoResult ReadAllBytes(const std::string& path, std::vector<uint8_t>& bytes);

    static IoResult WriteAllText(const std::string& path, std::string_view text);
    static IoResult WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);

    // Removes a file; a file that is not there counts as removed.
    static IoResult Delete(const std::string& path);
    // Renames from over to (atomically replacing to); both must be on the same file system.
    static IoResult Replace(const std::string& from, const std::string& to);
    // Creates the folder and any missing parents; an existing folder is fine.
    static IoResult MakeFolder(const std::string& path);
    // Flushes a folder's entries (renames, new files) to the disk.
    static IoResult SyncFolder(const std::string& path);

    // Path helpers: "a" + "b" -> "a/b"; the folder part of "a/b/c" is "a/b" ("." for a bare name).
    static std::string Combine(std::string_view folder, std::string_view name);
    static std::string FolderOf(std::string_view path);
    // The temporary file that an atomic write of path goes through.
    static std::string TempPathFor(std::string_view path);
};

}  // namespace platform

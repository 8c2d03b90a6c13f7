/*
 * Wraps POSIX file calls and std::filesystem so that failures come back as IoResult values
 * carrying the path and the system's reason. Reads share one loop for text and bytes, and writes
 * share one path through FileWriteStream. The remaining functions query, rename, delete and sync
 * files and folders, or build path strings without touching the disk.
 */
#include "platform/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/io/FileWriteStream.h"

namespace platform {
namespace {

// Serves both std::string and a byte vector. The buffer is emptied first and again on a read
// error, so a caller never sees old or partial content after a failure.
template <class Buffer>
IoResult ReadWhole(const std::string& path, Buffer& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoResult::SystemFailure("cannot open", path, errno);
    struct stat st {};
    // The size only saves reallocations. The loop below reads until the end whatever it says, so a
    // file that grows meanwhile, or one that reports size 0 such as those under /proc, is still
    // read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        out.reserve(static_cast<size_t>(st.st_size));
    }
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so the read is simply
            // repeated.
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            out.clear();
            return IoResult::SystemFailure("cannot read", path, error);
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return IoResult::Ok();
}

// Commit is reached only after the whole buffer was written; an earlier failure returns with the
// stream uncommitted.
IoResult WriteWhole(const std::string& path, const void* data, size_t size) {
    FileWriteStream stream;
    if (IoResult r = stream.Open(path); !r) return r;
    if (IoResult r = stream.Write(data, size); !r) return r;
    return stream.Commit(true);
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts. Any failure, including a
    // folder that may not be searched, reads as false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool File::FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t File::Length(const std::string& path) {
    struct stat st {};
    // -1 tells a missing or non-regular file apart from an empty one, which gives 0.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

IoResult File::ReadAllText(const std::string& path, std::string& text) {
    return ReadWhole(path, text);
}

IoResult File::ReadAllBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    return ReadWhole(path, bytes);
}

IoResult File::WriteAllText(const std::string& path, std::string_view text) {
    return WriteWhole(path, text.data(), text.size());
}

IoResult File::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteWhole(path, bytes.data(), bytes.size());
}

IoResult File::Delete(const std::string& path) {
    // A file that is already gone counts as deleted, so the call can be repeated.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return IoResult::Ok();
    return IoResult::SystemFailure("cannot delete", path, errno);
}

IoResult File::Replace(const std::string& from, const std::string& to) {
    // rename replaces an existing target in one step, so other processes find either the old or
    // the new file. It fails when the two paths lie on different file systems.
    if (::rename(from.c_str(), to.c_str()) == 0) return IoResult::Ok();
    return IoResult::SystemFailure("cannot rename " + from + " to", to, errno);
}

IoResult File::MakeFolder(const std::string& path) {
    if (FolderExists(path)) return IoResult::Ok();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder is checked again because another process may have created it in the meantime;
    // what counts is that it exists now.
    if (ec && !FolderExists(path)) {
        return IoResult::Fail("cannot create folder " + path + ": " + ec.message());
    }
    return IoResult::Ok();
}

IoResult File::SyncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return IoResult::SystemFailure("cannot open folder", path, errno);
    // Syncing a file does not cover its directory entry, so a new name or a rename needs the
    // folder synced as well to survive a power loss.
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems refuse to sync a folder; the renames are still atomic there.
    if (rc != 0 && error != EINVAL && error != EROFS)
        return IoResult::SystemFailure("cannot sync", path, error);
    return IoResult::Ok();
}

std::string File::Combine(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    // Both "saves" and "saves/" joined with "a.dat" give "saves/a.dat".
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string File::FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    // The result can be opened as a folder in each case: "a.dat" gives ".", "/a.dat" gives "/" and
    // "x/y/a.dat" gives "x/y".
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string File::TempPathFor(std::string_view path) {
    // The suffix keeps the temporary file in the folder of its target, where a rename does not
    // normally cross file systems.
    return std::string(path) + ".tmp";
}

}  // namespace platform

/*
 * Collects written bytes in a temporary file and moves it over the target in one rename. Open
 * clears the temporary path and creates the file, Write appends, Finish flushes and closes, and
 * Commit runs Finish itself before renaming. The first failure stays in state_ and blocks later
 * steps until the stream is reopened. Discard closes and unlinks what is left, and also serves the
 * destructor, reopening and failed writes.
 */
#include "platform/io/FileWriteStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/io/File.h"

namespace platform {
namespace {

void ClearLeftover(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a link to a folder is unlinked below and remove_all does
    // not empty the folder it points to.
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    } else {
        ::unlink(path.c_str());
    }
}

}  // namespace

FileWriteStream::~FileWriteStream() {
    Discard();
}

FileWriteStream::FileWriteStream(FileWriteStream&& other) noexcept {
    *this = std::move(other);
}

FileWriteStream& FileWriteStream::operator=(FileWriteStream&& other) noexcept {
    if (this != &other) {
        // What this stream had open is dropped first; otherwise its descriptor and temporary file
        // would be left behind.
        Discard();
        path_ = std::move(other.path_);
        tempPath_ = std::move(other.tempPath_);
        fd_ = std::exchange(other.fd_, -1);
        finished_ = std::exchange(other.finished_, false);
        written_ = std::exchange(other.written_, 0);
        state_ = std::move(other.state_);
        other.state_ = IoResult::Ok();
    }
    return *this;
}

IoResult FileWriteStream::Open(std::string path) {
    std::string temp = File::TempPathFor(path);
    return Open(std::move(path), std::move(temp));
}

IoResult FileWriteStream::Open(std::string path, std::string tempPath) {
    Discard();
    path_ = std::move(path);
    tempPath_ = std::move(tempPath);
    written_ = 0;
    state_ = IoResult::Ok();
    // Whatever is left at the temporary path (a killed writer's file, also a read-only one, a
    // link, a folder) is cleared first, so that one leftover cannot fail every later write; the
    // file is then made new, never opened through a link.
    ClearLeftover(tempPath_);
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) state_ = IoResult::SystemFailure("cannot create", tempPath_, errno);
    return state_;
}

IoResult FileWriteStream::Write(const void* data, size_t size) {
    if (!state_) return state_;
    if (fd_ < 0) return state_ = IoResult::Fail("write to a stream that is not open: " + path_);
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno is turned into text before Discard, whose close and unlink may overwrite it.
            state_ = IoResult::SystemFailure("cannot write", tempPath_, errno);
            Discard();
            return state_;
        }
        // write may take fewer bytes than asked: with 4096 left and n at 1000, the loop goes on
        // with 3096.
        p += n;
        size -= static_cast<size_t>(n);
        written_ += static_cast<size_t>(n);
    }
    return state_;
}

IoResult FileWriteStream::Finish() {
    if (!state_) return state_;
    if (finished_) return state_;
    if (fd_ < 0) return state_ = IoResult::Fail("finish of a stream that is not open: " + path_);
    // A full disk may only show here, when the data is pushed out.
    if (::fdatasync(fd_) != 0) {
        state_ = IoResult::SystemFailure("cannot flush", tempPath_, errno);
        Discard();
        return state_;
    }
    // fd_ becomes -1 even when close fails, so Discard can't close a number that may by then
    // belong to another file.
    const int rc = ::close(std::exchange(fd_, -1));
    if (rc != 0) {
        state_ = IoResult::SystemFailure("cannot close", tempPath_, errno);
        ::unlink(tempPath_.c_str());
        return state_;
    }
    finished_ = true;
    return state_;
}

IoResult FileWriteStream::Commit(bool syncFolder) {
    if (IoResult r = Finish(); !r) return r;
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        state_ = IoResult::SystemFailure("cannot replace", path_, errno);
        ::unlink(tempPath_.c_str());
        finished_ = false;
        return state_;
    }
    finished_ = false;
    // The rename has used up the temporary name; without clearing it the destructor would unlink
    // whatever is at that path by then.
    tempPath_.clear();
    if (syncFolder) File::SyncFolder(File::FolderOf(path_));
    return IoResult::Ok();
}

void FileWriteStream::Discard() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    finished_ = false;
    tempPath_.clear();
}

}  // namespace platform

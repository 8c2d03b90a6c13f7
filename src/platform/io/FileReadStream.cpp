/*
 * Reads a file through one POSIX descriptor, with fd_ at -1 standing for closed, so opening again
 * or closing twice is harmless.
 */
#include "platform/io/FileReadStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileReadStream::~FileReadStream() {
    Close();
}

IoResult FileReadStream::Open(const std::string& path) {
    Close();
    path_ = path;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return IoResult::SystemFailure("cannot open", path, errno);
    return IoResult::Ok();
}

IoResult FileReadStream::Read(void* buffer, size_t size, int64_t& got) {
    got = 0;
    if (fd_ < 0) return IoResult::Fail("read from a stream that is not open: " + path_);
    // Only an interrupted call is repeated; a short read is returned as it is, so callers loop
    // until got is 0.
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) {
            got = n;
            return IoResult::Ok();
        }
        if (errno != EINTR) return IoResult::SystemFailure("cannot read", path_, errno);
    }
}

void FileReadStream::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform

/*
 * Opens a regular file and maps it whole for reading, then closes the descriptor, because the
 * mapping outlives it. Open first drops any earlier mapping and sets data_ and size_ only once
 * mmap has succeeded, so a failed call leaves the object empty.
 */
#include "platform/io/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

MappedFile::~MappedFile() {
    Close();
}

IoResult MappedFile::Open(const std::string& path) {
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return IoResult::SystemFailure("cannot open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may change errno.
        const int error = errno;
        ::close(fd);
        return IoResult::SystemFailure("cannot read the size of", path, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return IoResult::Fail("not a regular file: " + path);
    }
    // mmap refuses a zero length, so an empty file succeeds with data_ left null.
    if (st.st_size > 0) {
        const auto size = static_cast<size_t>(st.st_size);
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) {
            const int error = errno;
            ::close(fd);
            return IoResult::SystemFailure("cannot map", path, error);
        }
        // Read once from front to back: the kernel may read ahead and drop what was read.
        ::madvise(data, size, MADV_SEQUENTIAL);
        data_ = data;
        size_ = size;
    }
    ::close(fd);  // the mapping holds the file
    return IoResult::Ok();
}

void MappedFile::Forget(size_t offset, size_t length) {
    // Checking the offset first keeps the subtraction below from wrapping; with size_ 10000,
    // offset 8192 and length 4096, the length becomes 1808.
    if (!data_ || offset >= size_) return;
    length = std::min(length, size_ - offset);
    ::madvise(static_cast<uint8_t*>(data_) + offset, length, MADV_DONTNEED);
}

void MappedFile::Close() {
    if (data_) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace platform

/*
 * Streams one stored zip entry through a libzip handle that belongs to the stream alone. Open
 * fills the object step by step and hands it out only when the entry is open, so Read and Seek can
 * rely on both handles; they keep position_ in step with libzip's own cursor.
 */
#include "platform/assets/ArchiveEntryStream.h"

#include <zip.h>

#include <cstdio>

#include "platform/assets/ArchiveFile.h"

#include "platform/assets/ZipLibrary.h"
// Last: libzip calls from here on go through the table loaded at first use.
#include "platform/assets/ZipCalls.h"

namespace platform {

// Either handle may be null after a failed Open. The entry closes before its archive, and both
// before bytes_ is destroyed.
ArchiveEntryStream::~ArchiveEntryStream() {
    if (file_) zip_fclose(file_);
    if (zip_) zip_discard(zip_);
}

std::unique_ptr<ArchiveEntryStream> ArchiveEntryStream::Open(const std::string& path,
                                                             MediaBytes bytes, uint64_t index,
                                                             const std::string& name, int64_t size,
                                                             std::string* error) {
    std::unique_ptr<ArchiveEntryStream> s(new ArchiveEntryStream());
    s->bytes_ = std::move(bytes);
    s->size_ = size;
    s->zip_ = ArchiveFile::OpenZip(path, s->bytes_, error);
    if (!s->zip_) return nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(s->zip_, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        name != st.name || static_cast<int64_t>(st.size) != size) {
        if (error) *error = "the archive changed since it was opened";
        return nullptr;
    }
    // libzip can seek only in stored data.
    if (st.comp_method != ZIP_CM_STORE) {
        if (error) *error = "entry " + name + " is compressed and cannot be read in place";
        return nullptr;
    }
    s->file_ = zip_fopen_index(s->zip_, index, 0);
    if (!s->file_) {
        if (error) *error = zip_strerror(s->zip_);
        return nullptr;
    }
    return s;
}

int64_t ArchiveEntryStream::Read(uint8_t* buffer, int64_t size) {
    // 0 means the end or an empty request; a failed read gives -1 and leaves position_ alone.
    if (size <= 0 || position_ >= size_) return 0;
    const zip_int64_t n = zip_fread(file_, buffer, static_cast<zip_uint64_t>(size));
    if (n < 0) return -1;
    position_ += n;
    return n;
}

// The end itself is a valid target, after which Read returns 0.
bool ArchiveEntryStream::Seek(int64_t position) {
    if (position < 0 || position > size_) return false;
    if (zip_fseek(file_, position, SEEK_SET) != 0) return false;
    position_ = position;
    return true;
}

}  // namespace platform

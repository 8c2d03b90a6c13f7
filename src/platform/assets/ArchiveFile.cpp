/*
 * Opens a zip archive from disk or memory, indexes its entries once and then serves them whole or
 * as streams. Both ways of opening go through OpenZip and end in Index, which fills the entry list
 * and the name lookup; neither changes afterwards. Read shares the one libzip handle under the
 * lock, while OpenStream leaves that handle alone and has a new one opened. The sizes an entry
 * declares are tested before either of them trusts them.
 */
#include "platform/assets/ArchiveFile.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/assets/ArchiveEntryStream.h"
#include "platform/assets/ZipError.h"

#include "platform/assets/ZipLibrary.h"
// Last: libzip calls from here on go through the table loaded at first use.
#include "platform/assets/ZipCalls.h"

namespace platform {

// Closes without writing anything back. This body runs before memory_ is destroyed, so a handle
// that reads from those bytes is gone first.
ArchiveFile::~ArchiveFile() {
    if (zip_) zip_discard(zip_);
}

zip* ArchiveFile::OpenZip(const std::string& path, const MediaBytes& bytes, std::string* error) {
    // Every handle the program holds comes from here, so the library is loaded by then.
    if (!ZipLibrary::Load(error)) return nullptr;
    // Null bytes select the file on disk; path plays no part in the other case.
    if (!bytes) {
        int code = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &code);
        if (!z && error) *error = ZipError::Text(code);
        return z;
    }
    zip_error_t e;
    zip_error_init(&e);
    // The 0 tells libzip not to free the buffer, which stays with the caller.
    zip_source_t* src = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &e);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &e) : nullptr;
    if (!z) {
        // Only a successful open takes over the source, so after a failure it must be freed here.
        if (src) zip_source_free(src);
        if (error) *error = zip_error_strerror(&e);
    }
    zip_error_fini(&e);
    return z;
}

std::unique_ptr<ArchiveFile> ArchiveFile::Open(const std::string& path, std::string* error) {
    zip_t* z = OpenZip(path, nullptr, error);
    if (!z) return nullptr;
    std::unique_ptr<ArchiveFile> file(new ArchiveFile());
    file->path_ = path;
    file->zip_ = z;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    // An unknown size becomes 0, which turns off the checks against the archive's size instead of
    // failing the open.
    file->byteSize_ = ec ? 0 : static_cast<int64_t>(std::min<uintmax_t>(bytes, INT64_MAX));
    return Index(std::move(file), error);
}

std::unique_ptr<ArchiveFile> ArchiveFile::OpenMemory(std::string name, MediaBytes bytes,
                                                     std::string* error) {
    if (!bytes || bytes->empty()) {
        if (error) *error = "no data";
        return nullptr;
    }
    zip_t* z = OpenZip(name, bytes, error);
    if (!z) return nullptr;
    std::unique_ptr<ArchiveFile> file(new ArchiveFile());
    file->path_ = std::move(name);
    // The size must be read before bytes is moved into memory_. The move passes on the pointer,
    // not the data, so the handle opened above still reads from the same buffer.
    file->byteSize_ = static_cast<int64_t>(bytes->size());
    file->memory_ = std::move(bytes);
    file->zip_ = z;
    return Index(std::move(file), error);
}

// Takes the file over, so each early return destroys it and closes its handle; no half-indexed
// file gets out.
std::unique_ptr<ArchiveFile> ArchiveFile::Index(std::unique_ptr<ArchiveFile> file,
                                                std::string* error) {
    const zip_int64_t count = zip_get_num_entries(file->zip_, 0);
    if (count < 0) {
        if (error) *error = "cannot read the table of contents";
        return nullptr;
    }
    file->entries_.reserve(static_cast<size_t>(count));
    file->byName_.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(file->zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            if (error) *error = zip_strerror(file->zip_);
            return nullptr;
        }
        // libzip marks in valid which fields it filled in. The size checks and the storage method
        // depend on these, so an entry without them fails the whole archive.
        const bool complete = (st.valid & ZIP_STAT_NAME) && (st.valid & ZIP_STAT_SIZE) &&
                              (st.valid & ZIP_STAT_COMP_SIZE) && (st.valid & ZIP_STAT_COMP_METHOD);
        if (!complete) {
            if (error) *error = "incomplete entry " + std::to_string(i);
            return nullptr;
        }
        std::string name = st.name;
        if (name.empty() || name.back() == '/') continue;  // folders
        Entry entry;
        entry.name = std::move(name);
        entry.index = static_cast<uint64_t>(i);
        // Sizes past what a signed count holds are kept as its largest value, which no read
        // accepts.
        entry.size = static_cast<int64_t>(std::min<zip_uint64_t>(st.size, INT64_MAX));
        entry.storedSize = static_cast<int64_t>(std::min<zip_uint64_t>(st.comp_size, INT64_MAX));
        entry.compressed = st.comp_method != ZIP_CM_STORE;
        entry.method = st.comp_method;
        entry.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        if (file->byName_.contains(entry.name)) continue;  // a repeated name: the first counts
        // The map holds positions in entries_, while Entry::index is the position in the zip. With
        // "a/", "a/x.png", "a/x.png" and "b.ogg", the list holds two entries at 0 and 1, whose zip
        // indexes are 1 and 3.
        file->byName_.emplace(entry.name, file->entries_.size());
        file->entries_.push_back(std::move(entry));
    }
    return file;
}

// The pointer leads into entries_, which stays unchanged after Index, so it is good for as long as
// the file lives.
const ArchiveFile::Entry* ArchiveFile::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

std::string ArchiveFile::ImplausibleSize(const Entry& entry) const {
    // Deflate cannot expand its input by more than about 1032 to 1.
    constexpr int64_t kDeflateRatio = 1032;
    const std::string declares = entry.name + " declares " + std::to_string(entry.size) + " bytes";
    // A byteSize_ of 0 means unknown and skips this test.
    if (byteSize_ > 0 && entry.storedSize > byteSize_) {
        return entry.name + " declares " + std::to_string(entry.storedSize) +
               " stored bytes in an archive of " + std::to_string(byteSize_);
    }
    if (!entry.compressed && entry.size != entry.storedSize) {
        return declares + " but stores " + std::to_string(entry.storedSize) + " uncompressed";
    }
    // The extra 1 leaves room for rounding and tiny inputs: 100 stored bytes may declare up to
    // 105263 (the quotient is 101), while 105264 gives 102 and is refused.
    if (entry.method == ZIP_CM_DEFLATE && entry.size / kDeflateRatio > entry.storedSize + 1) {
        return declares + " from " + std::to_string(entry.storedSize) + " compressed bytes";
    }
    if (entry.size > kMaxReadSize) {
        return declares + ", more than the " + std::to_string(kMaxReadSize) +
               " read into memory at once";
    }
    return {};
}

MediaBytes ArchiveFile::Read(const Entry& entry, std::string* error) const {
    if (std::string why = ImplausibleSize(entry); !why.empty()) {
        if (error) *error = std::move(why);
        return nullptr;
    }
    // Held until the entry is closed again, because all reads share zip_ and its error state. The
    // size check above needs no lock, as it looks only at fields fixed since opening.
    std::lock_guard<std::mutex> lock(mutex_);
    zip_file_t* f = zip_fopen_index(zip_, entry.index, 0);
    if (!f) {
        if (error) *error = entry.name + ": " + zip_strerror(zip_);
        return nullptr;
    }
    // The buffer grows with what the entry really yields, up to its declared size: a damaged
    // size costs no more memory than the data behind it.
    constexpr int64_t kFirstChunk = 1 << 20;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    int64_t done = 0;
    bool ok = true;
    while (done < entry.size) {
        if (done == static_cast<int64_t>(bytes->size())) {
            // Starts with 1 MiB or the stored size, whichever is larger, then doubles, capped at
            // the declared size. For 5 MiB deflated to 0.5 MiB the buffer goes 1, 2, 4, 5 MiB.
            const int64_t next =
                std::min(entry.size, std::max(kFirstChunk, std::max(entry.storedSize, done * 2)));
            bytes->reserve(static_cast<size_t>(next));
            bytes->resize(static_cast<size_t>(next));
        }
        const zip_int64_t n =
            zip_fread(f, bytes->data() + done,
                      static_cast<zip_uint64_t>(bytes->size()) - static_cast<zip_uint64_t>(done));
        // Running dry before the declared size is a failure too, so 0 is treated like an error.
        if (n <= 0) {
            ok = false;
            break;
        }
        done += n;
    }
    // The checksum is compared when the reader reaches the end, so one more read must report it.
    uint8_t extra = 0;
    // Only 0 passes: 1 would mean more data than declared, and a negative result a read or
    // checksum error.
    if (ok && zip_fread(f, &extra, 1) != 0) ok = false;
    // The message belongs to f, so it must be copied before zip_fclose.
    if (!ok && error) {
        *error = entry.name + ": " + zip_file_strerror(f);
    }
    zip_fclose(f);
    if (!ok) return nullptr;
    return bytes;
}

std::unique_ptr<MediaStream> ArchiveFile::OpenStream(const Entry& entry, std::string* error) const {
    if (entry.compressed) {
        if (error) *error = "entry " + entry.name + " is compressed and cannot be read in place";
        return nullptr;
    }
    // kMaxReadSize is not applied here, since a stream does not hold the whole entry in memory; a
    // large movie can be streamed although Read refuses it.
    if (byteSize_ > 0 && (entry.size != entry.storedSize || entry.storedSize > byteSize_)) {
        if (error) *error = ImplausibleSize(entry);
        return nullptr;
    }
    return ArchiveEntryStream::Open(path_, memory_, entry.index, entry.name, entry.size, error);
}

}  // namespace platform

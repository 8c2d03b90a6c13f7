/*
 * Saves linked programs through the driver's binary interface and loads them back. The constructor
 * builds the driver's identity string, which goes into both the file name and the header checks.
 * Load accepts a file only when the header, the body and finally the driver's own link status all
 * agree; otherwise it returns false and the caller has to compile. Store writes the counterpart
 * once a program is linked. Without a folder or a binary format, enabled_ stays false and both
 * return at once.
 */
#include "platform/render/gl/GlProgramCache.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Checksum.h"
#include "platform/io/File.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'a', 'd', 'v', 'p', 'r', 'o', 'g', '1'};

// What precedes the driver's bytes in a file.
struct Header {
    char magic[8];
    uint64_t key;
    // A second, independent check beside the 64-bit key: sources that happened to share a key, and
    // so a file name, would still have to share this CRC.
    uint32_t sourceCrc;  // of the driver's identity and both sources
    uint32_t format;     // the driver's binary format
    uint32_t size;       // of the driver's bytes
    uint32_t crc;        // of the driver's bytes
};

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// FNV-1a, continued from `hash`, so several strings can be chained into one value. The cast to
// uint8_t matters where char is signed: a byte above 127 would otherwise be sign-extended and flip
// the upper bits too.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::span<const uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

uint32_t SourceCrc(std::string_view driver, std::string_view vertex, std::string_view fragment) {
    uint32_t crc = Checksum::Crc32(0, Bytes(driver));
    crc = Checksum::Crc32(crc, Bytes(vertex));
    return Checksum::Crc32(crc, Bytes(fragment));
}

}  // namespace

GlProgramCache::GlProgramCache(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) return;
    driver_ = GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) +
              '\n' + GlString(GL_SHADING_LANGUAGE_VERSION);
    enabled_ = true;
}

uint64_t GlProgramCache::KeyOf(std::string_view vertexSource,
                               std::string_view fragmentSource) const {
    // The zero byte between the parts marks where one ends: without it, sources "ab" + "c" and "a"
    // + "bc" would give the same key. Its length is passed explicitly because a string_view made
    // from "\0" alone would be empty.
    uint64_t hash = Fnv1a(0xcbf29ce484222325ull, driver_);
    hash = Fnv1a(hash, std::string_view("\0", 1));
    hash = Fnv1a(hash, vertexSource);
    hash = Fnv1a(hash, std::string_view("\0", 1));
    return Fnv1a(hash, fragmentSource);
}

std::string GlProgramCache::PathFor(std::string_view vertexSource,
                                    std::string_view fragmentSource) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(KeyOf(vertexSource, fragmentSource)));
    return File::Combine(folder_, name);
}

bool GlProgramCache::Load(uint32_t program, std::string_view vertexSource,
                          std::string_view fragmentSource) {
    if (!enabled_) return false;
    const std::string path = PathFor(vertexSource, fragmentSource);
    if (!File::Exists(path)) return false;
    std::vector<uint8_t> bytes;
    if (!File::ReadAllBytes(path, bytes).ok) return false;
    Header h{};
    bool fits = bytes.size() >= sizeof h;
    // Copied out rather than cast in place, since the byte buffer holds no Header object. A file
    // shorter than the header leaves `fits` false and the body empty.
    if (fits) std::memcpy(&h, bytes.data(), sizeof h);
    const std::span<const uint8_t> body =
        fits ? std::span<const uint8_t>(bytes).subspan(sizeof h) : std::span<const uint8_t>();
    fits = fits && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
           h.key == KeyOf(vertexSource, fragmentSource) &&
           h.sourceCrc == SourceCrc(driver_, vertexSource, fragmentSource) &&
           h.size == body.size() && h.crc == Checksum::Crc32(0, body);
    GLint linked = 0;
    if (fits) {
        // The driver may still refuse bytes that passed every check above, so only the link status
        // read next decides.
        glProgramBinary(program, h.format, body.data(), static_cast<GLsizei>(body.size()));
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    if (!linked) {
        // Damaged, or made by another driver: compiled again, and kept anew.
        Log::Info("Program binary " + path + " is not usable; the program is compiled");
        (void)File::Delete(path);
        return false;
    }
    ++loads_;
    return true;
}

void GlProgramCache::Store(uint32_t program, std::string_view vertexSource,
                           std::string_view fragmentSource) {
    if (!enabled_) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<uint8_t> bytes(sizeof(Header) + static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(Header));
    if (written <= 0) return;
    // The driver reports how much it really wrote; the tail is cut so that size and checksum cover
    // exactly those bytes, as Load compares them with the rest of the file.
    bytes.resize(sizeof(Header) + static_cast<size_t>(written));
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = KeyOf(vertexSource, fragmentSource);
    h.sourceCrc = SourceCrc(driver_, vertexSource, fragmentSource);
    h.format = format;
    h.size = static_cast<uint32_t>(written);
    h.crc = Checksum::Crc32(0, std::span<const uint8_t>(bytes).subspan(sizeof h));
    std::memcpy(bytes.data(), &h, sizeof h);
    // The folder is made at the first store, not in the constructor. A failure turns the whole
    // cache off, so later calls neither retry nor repeat the warning.
    if (!folderMade_) {
        if (const IoResult made = File::MakeFolder(folder_); !made.ok) {
            Log::Warning("Program binaries are not kept: " + made.error);
            enabled_ = false;
            return;
        }
        folderMade_ = true;
    }
    // Not flushed to the disk: a file cut short by a crash fails its checksum and is made again.
    const std::string path = PathFor(vertexSource, fragmentSource);
    // Written under a temporary name and then moved into place, so a failed write leaves the file
    // at `path` as it was.
    const std::string temp = File::TempPathFor(path);
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // can also fail itself, when buffered bytes cannot be written out.
    if (std::fclose(f) != 0 || !ok || !File::Replace(temp, path).ok) {
        (void)File::Delete(temp);
        return;
    }
    ++stores_;
}

}  // namespace platform

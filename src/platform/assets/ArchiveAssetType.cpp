/*
 * Sorts files into asset kinds by extension alone: the name is cut to a lower-case extension,
 * which is looked up in three lists, and a file in none of them counts as plain bytes. The storage
 * choice derives from the same answer, so adding an extension to a list also changes how files of
 * that kind are packed.
 */
#include "platform/assets/ArchiveAssetType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace platform {
namespace {

// Looks only at the last path component: "a.b/Cover.PNG" gives "png", while "a.b/readme", "name."
// and ".png" give an empty string, which no list holds.
std::string Extension(std::string_view fileName) {
    const size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string ext(fileName.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

template <size_t N>
bool OneOf(const std::string& ext, const std::array<std::string_view, N>& list) {
    return std::find(list.begin(), list.end(), ext) != list.end();
}

constexpr std::array<std::string_view, 4> kImages{"png", "jpg", "jpeg", "webp"};
constexpr std::array<std::string_view, 7> kSounds{"ogg",  "opus", "wav", "mp3",
                                                  "flac", "m4a",  "aac"};
constexpr std::array<std::string_view, 5> kMovies{"mp4", "webm", "mkv", "mov", "m4v"};

}  // namespace

std::string_view ArchiveAssetTypeName(ArchiveAssetType type) {
    switch (type) {
        case ArchiveAssetType::Sprite:
            return "sprite";
        case ArchiveAssetType::SpriteAtlas:
            return "atlas";
        case ArchiveAssetType::AudioClip:
            return "audio";
        case ArchiveAssetType::VideoClip:
            return "movie";
        case ArchiveAssetType::Bytes:
            return "bytes";
    }
    // Reached only by a value outside the enumeration.
    return "bytes";
}

// Never answers SpriteAtlas: an atlas's picture comes back as Sprite, and the caller must tell the
// two apart.
ArchiveAssetType ArchiveAssetTypeOfFile(std::string_view fileName) {
    const std::string ext = Extension(fileName);
    if (OneOf(ext, kImages)) return ArchiveAssetType::Sprite;
    if (OneOf(ext, kSounds)) return ArchiveAssetType::AudioClip;
    if (OneOf(ext, kMovies)) return ArchiveAssetType::VideoClip;
    return ArchiveAssetType::Bytes;
}

bool IsStoredUncompressed(std::string_view fileName) {
    return ArchiveAssetTypeOfFile(fileName) != ArchiveAssetType::Bytes;
}

}  // namespace platform

#pragma once

#include <string_view>

namespace platform {

class AudioClip;
class Sprite;
class SpriteAtlas;
class VideoClip;

// What an archive entry holds, decided by its manifest record or its file extension.
enum class ArchiveAssetType { Sprite, SpriteAtlas, AudioClip, VideoClip, Bytes };

// The kind name the tools print ("sprite", "atlas", "audio", "movie", "bytes").
std::string_view ArchiveAssetTypeName(ArchiveAssetType type);
// The kind of a file that no manifest record names, from its extension (case ignored).
ArchiveAssetType ArchiveAssetTypeOfFile(std::string_view fileName);
// Pictures, sounds and movies are stored uncompressed; everything else is compressed.
bool IsStoredUncompressed(std::string_view fileName);

// The asset type an archive hands out as T; only the types specialised here can be loaded.
template <class T>
struct ArchiveAssetTypeOf;
template <>
struct ArchiveAssetTypeOf<Sprite> {
    static constexpr ArchiveAssetType value = ArchiveAssetType::Sprite;
};
template <>
struct ArchiveAssetTypeOf<SpriteAtlas> {
    static constexpr ArchiveAssetType value = ArchiveAssetType::SpriteAtlas;
};
template <>
struct ArchiveAssetTypeOf<AudioClip> {
    static constexpr ArchiveAssetType value = ArchiveAssetType::AudioClip;
};
template <>
struct ArchiveAssetTypeOf<VideoClip> {
    static constexpr ArchiveAssetType value = ArchiveAssetType::VideoClip;
};

}  // namespace platform

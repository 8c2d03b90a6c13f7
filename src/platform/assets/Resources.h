#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/ArchiveAssetType.h"

namespace platform {

class AudioClip;
class Font;
class Material;
class ResourceResolver;
class Sprite;
class SpriteAtlas;
class Texture;
class VideoClip;

// Authored assets by name, asked of the pushed resolvers (newest first) and then of the data
// folder. Loaded assets are shared while anything holds them and released when nothing does.
// Failures log and give nullptr.
class Resources {
public:
    static void PushResolver(std::shared_ptr<ResourceResolver> resolver);
    static void RemoveResolver(const std::shared_ptr<ResourceResolver>& resolver);

    static std::shared_ptr<Texture> LoadTexture(std::string_view path);
    static std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view name);
    // "path.png" or "atlas:sprite".
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    // materials/<name>.json:
    //   { "shader": "Effects/BlendColor", "floats": { "_Range": 0 }, "colors": { "_Color":
    //   "#FFFFFF" },
    //     "textures": { "_MainTex": "images/noise.png" }, "textureScale": { "_MainTex": [1, 1] },
    //     "textureOffset": { "_MainTex": [0, 0] }, "keywords": [ "LEFT" ] }
    // The same object may stand inline wherever a material is authored (a new material each).
    static std::shared_ptr<Material> LoadMaterial(std::string_view name);
    // "" or "default": the default font; otherwise a font file below the data folder.
    static std::shared_ptr<Font> LoadFont(std::string_view name);
    static void ClearCache();

    // Sounds and movies built into the program: the files of the folder "resources" in the data
    // beside the executable (StorageFolders::DataPath), asked for by a path without extension
    // ("mv_03-title"), whose file may have any extension of its kind (see ArchiveAssetType).
    // Paths stay inside the folder: "..", "." and empty parts, backslashes and absolute paths
    // are refused and logged. Not cached: their users hold them.
    static std::string BuiltinFolder();
    // Empty restores the default.
    static void SetBuiltinFolder(std::string folder);
    // The file of a built-in resource of that kind; empty when there is none (or the path is
    // refused).
    static std::string FindBuiltinFile(std::string_view path, ArchiveAssetType type);
    // Which kind of built-in resource is at the path (pictures, sounds, movies, other files, in
    // that order); false when there is none.
    static bool FindBuiltin(std::string_view path, ArchiveAssetType& type, std::string& file);
    // nullptr (with a log line) when there is no such resource. The sound is decoded when first
    // played (see AudioClip::Open); one that does not decode is logged then and plays silence.
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    static std::shared_ptr<VideoClip> LoadVideoClip(std::string_view path);
};

}  // namespace platform

#pragma once

#include <memory>
#include <string_view>

namespace platform {

class Font;
class Material;
class ResourceResolver;
class Sprite;
class SpriteAtlas;
class Texture;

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
};

}  // namespace platform

/*
 * Turns a texture path or an atlas name into a file below the root folder and loads it, answering
 * nullptr for a refused name or a file that does not exist.
 */
#include "platform/assets/FileResourceResolver.h"

#include <filesystem>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace platform {

std::shared_ptr<Texture> FileResourceResolver::LoadTexture(std::string_view path) {
    // Names are relative to the folder; nothing outside it is read.
    const std::filesystem::path p(path);
    // The test looks at the text only, so a name such as "a..b.png" is refused too.
    if (p.is_absolute() || path.find("..") != std::string_view::npos) return nullptr;
    const std::string full = root_ + "/" + std::string(path);
    if (!std::filesystem::exists(full)) return nullptr;
    return Texture::Load(full);
}

std::shared_ptr<SpriteAtlas> FileResourceResolver::LoadAtlas(std::string_view name) {
    if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return nullptr;
    const std::string full = root_ + "/atlases/" + std::string(name) + ".json";
    if (!std::filesystem::exists(full)) return nullptr;
    return SpriteAtlas::Load(full);
}

}  // namespace platform

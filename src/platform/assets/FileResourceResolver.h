#pragma once

#include <string>

#include "platform/assets/ResourceResolver.h"

namespace platform {

// Pictures from a folder: textures by path below it, atlases as atlases/<name>.json.
class FileResourceResolver : public ResourceResolver {
public:
    explicit FileResourceResolver(std::string root) : root_(std::move(root)) {}
    std::shared_ptr<Texture> LoadTexture(std::string_view path) override;
    std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view name) override;

private:
    std::string root_;
};

}  // namespace platform

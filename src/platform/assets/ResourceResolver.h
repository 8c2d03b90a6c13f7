#pragma once

#include <memory>
#include <string_view>

namespace platform {

class Font;
class Sprite;
class SpriteAtlas;
class Texture;

// Supplies the pictures that authored data names. The engine asks the resolvers that were
// pushed (newest first) and falls back to files in the data folder; the game's asset registry
// pushes one that answers from its archives. Each answer may be nullptr ("not mine").
//
// Names: "ui/frame.png" is a texture path (as a sprite: the whole picture, pivot in the
// centre, 100 pixels per unit); "menu:button_on" is sprite "button_on" of atlas "menu".
class ResourceResolver {
public:
    virtual ~ResourceResolver() = default;
    virtual std::shared_ptr<Texture> LoadTexture(std::string_view path) {
        (void)path;
        return nullptr;
    }
    virtual std::shared_ptr<SpriteAtlas> LoadAtlas(std::string_view name) {
        (void)name;
        return nullptr;
    }
    // Sprites that are neither a whole picture nor in an atlas by name (archives that hold
    // sprites directly). Asked before the other two.
    virtual std::shared_ptr<Sprite> LoadSprite(std::string_view name) {
        (void)name;
        return nullptr;
    }
};

}  // namespace platform

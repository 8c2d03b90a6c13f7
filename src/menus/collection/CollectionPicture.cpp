#include "menus/collection/CollectionPicture.h"

#include <string>

#include "content/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/render/SpriteAtlas.h"

std::shared_ptr<platform::Sprite> CollectionPicture::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto atlas = platform::Resources::LoadAtlas(AtlasName)) {
        // The sprite keeps the atlas alive, so that the screen's other entries find it loaded
        // instead of each reading and decoding the whole picture again.
        if (auto sprite = atlas->Find(name))
            return std::shared_ptr<platform::Sprite>(atlas, sprite.get());
    }
    return AssetLoader::LoadPicture(name);
}

#include "menus/collection/CollectionPicture.h"

#include <string>

#include "content/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/render/SpriteAtlas.h"

std::shared_ptr<platform::Sprite> CollectionPicture::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto atlas = platform::Resources::LoadAtlas(AtlasName)) {
        if (auto sprite = atlas->Find(name)) return sprite;
    }
    return AssetLoader::LoadPicture(name);
}

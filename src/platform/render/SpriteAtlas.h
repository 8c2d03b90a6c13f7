#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

// Sprites cut from one image, described by a JSON file beside it:
//
//   { "image": "portraits.png", "pixelsPerUnit": 100,
//     "sprites": [ { "name": "eye_0", "rect": [x, y, width, height],
//                    "pivot": [0.5, 0.5], "border": [left, bottom, right, top] } ] }
//
// Rects are in image pixels measured from the image's top-left corner, as image tools show
// them; pivot (default centre) and border (default none) are optional.
class SpriteAtlas {
public:
    // Returns nullptr and logs when the file or its image cannot be read.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& jsonPath);
    // From a parsed description (an archive's manifest holds them parsed); nullptr and logs when
    // it does not fit the image.
    static std::shared_ptr<SpriteAtlas> FromJson(const nlohmann::json& description,
                                                 std::string name, std::shared_ptr<Texture> image);

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }
    // The atlas's own sprite (shared), or nullptr.
    std::shared_ptr<Sprite> Find(std::string_view name) const;
    // A copy named name + "(Clone)", or nullptr.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    // Copies of all sprites, in file order.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace platform

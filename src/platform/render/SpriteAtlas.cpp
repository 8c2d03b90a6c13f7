/*
 * Reads a JSON description and its image into a list of sprites that share one texture, then
 * serves them by name. Load parses the file, loads the image and passes both to FromJson, which
 * builds the sprites. Lookups compare names one by one, and handing out a sprite also asks the
 * shared texture to begin decoding if it is still waiting.
 */
#include "platform/render/SpriteAtlas.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/File.h"

namespace platform {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& jsonPath) {
    std::string text;
    if (!File::ReadAllText(jsonPath, text)) {
        Log::Error("Sprite atlas not found: " + jsonPath);
        return nullptr;
    }
    const std::filesystem::path path(jsonPath);
    nlohmann::json doc;
    std::string imageName;
    // A document that is not an object, or an image entry that is not a string, throws here just
    // as malformed text does.
    try {
        doc = nlohmann::json::parse(text);
        imageName = doc.value("image", std::string());
    } catch (const std::exception& e) {
        Log::Error("Sprite atlas " + jsonPath + " is not valid JSON: " + e.what());
        return nullptr;
    }
    // The image name is relative to the folder of the JSON file.
    auto image = Texture::Load((path.parent_path() / imageName).string());
    if (!image) return nullptr;
    return FromJson(doc, path.stem().string(), std::move(image));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const nlohmann::json& doc, std::string name,
                                                   std::shared_ptr<Texture> image) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = std::move(name);
    // The image must not be null, as its height is read below; Load checks this before it calls.
    atlas->texture_ = std::move(image);
    // One bad entry rejects the whole atlas: a missing rect or name, a wrong type, or a rect that
    // Sprite::Create refuses all end in the catch.
    try {
        const float ppu = doc.value("pixelsPerUnit", 100.0f);
        // Needed to flip y: in an image 256 pixels high, a rect at y 10 with height 50 starts 256
        // - 10 - 50 = 196 pixels from the bottom.
        const float texH = static_cast<float>(atlas->texture_->Height());
        for (const auto& s : doc.at("sprites")) {
            const auto& r = s.at("rect");
            const float x = r.at(0), y = r.at(1), w = r.at(2), h = r.at(3);
            Vector2 pivot{0.5f, 0.5f};
            if (s.contains("pivot")) pivot = {s["pivot"].at(0), s["pivot"].at(1)};
            SpriteBorder border;
            if (s.contains("border")) {
                border = {s["border"].at(0), s["border"].at(1), s["border"].at(2),
                          s["border"].at(3)};
            }
            // Top-down image coordinates become the texture's bottom-up ones.
            atlas->sprites_.push_back(Sprite::Create(atlas->texture_, Rect(x, texH - y - h, w, h),
                                                     pivot, ppu, border, s.at("name")));
        }
    } catch (const std::exception& e) {
        Log::Error("Sprite atlas " + atlas->name_ + " could not be read: " + e.what());
        return nullptr;
    }
    return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) const {
    // With duplicate names the first in file order wins.
    for (const auto& s : sprites_) {
        if (s->Name() != name) continue;
        // A sprite taken is about to be shown: a picture still waiting for its first use starts
        // decoding now, beside the frame, rather than at its first draw.
        texture_->DecodeAhead();
        return s;
    }
    return nullptr;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto s = Find(name);
    // Renaming the copy leaves the atlas's own sprite, and so later lookups, unchanged.
    return s ? s->Clone() : nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    // One request covers all the copies, since they share this texture.
    if (!sprites_.empty()) texture_->DecodeAhead();
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(sprites_.size());
    for (const auto& s : sprites_)
        out.push_back(s->Clone());
    return out;
}

}  // namespace platform

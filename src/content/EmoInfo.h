#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Sprite;
class SpriteAtlas;
}  // namespace platform

// The shared face-part atlases ("Sub") of both chapter sets, in the order they were added
// (chapter 1 first), each under the file name of the archive it came from.
class EmoInfo {
public:
    std::vector<std::shared_ptr<platform::SpriteAtlas>> emos;
    std::map<std::string, int, std::less<>> loaded;
    int targetNo = -1;

    bool ValidTargetNo() const { return targetNo >= 0; }
    void ResetTargetNo() { targetNo = -1; }
    bool IsLoaded(std::string_view keyName) const { return loaded.contains(keyName); }
    bool SetTargetNoFromKey(std::string_view keyName);
    void AddEmo(std::shared_ptr<platform::SpriteAtlas> atlas, const std::string& keyName);
    bool IsReady() const;
    void Dispose();
    // The first atlas, in order, that has a sprite of that name gives it (the atlas's own
    // sprite, shared); nullptr when none has.
    std::shared_ptr<platform::Sprite> GetSprite(std::string_view name) const;
};

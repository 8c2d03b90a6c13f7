/*
 * Holds face-part atlases in the order added, with a map from key to list index and one current
 * target. AddEmo makes the new atlas the target, whereas GetSprite ignores the target and searches
 * them all.
 */
#include "content/EmoInfo.h"

#include "platform/render/SpriteAtlas.h"

bool EmoInfo::SetTargetNoFromKey(std::string_view keyName) {
    const auto it = loaded.find(keyName);
    if (it == loaded.end()) return false;
    targetNo = it->second;
    return true;
}

void EmoInfo::AddEmo(std::shared_ptr<platform::SpriteAtlas> atlas, const std::string& keyName) {
    const int index = static_cast<int>(emos.size());
    emos.push_back(std::move(atlas));
    // A key added again now points to the newer atlas, but the earlier one stays in emos and is
    // still searched first.
    loaded[keyName] = index;
    SetTargetNoFromKey(keyName);
}

bool EmoInfo::IsReady() const {
    return !emos.empty() && ValidTargetNo() && targetNo < static_cast<int>(emos.size()) &&
           emos[targetNo] != nullptr;
}

void EmoInfo::Dispose() {
    emos.clear();
    loaded.clear();
    targetNo = -1;
}

std::shared_ptr<platform::Sprite> EmoInfo::GetSprite(std::string_view name) const {
    for (const auto& atlas : emos) {
        if (!atlas) continue;
        if (auto sprite = atlas->Find(name)) return sprite;
    }
    return nullptr;
}

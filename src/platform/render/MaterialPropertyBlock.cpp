/*
 * Keeps per-draw overrides in a flat list searched linearly by id and kind together. Setters
 * overwrite a matching entry or append one through Slot, and the Find methods report whether an
 * override exists, so the caller can fall back to another value.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace platform {

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(int id, Kind kind) const {
    for (const Entry& e : entries_) {
        if (e.id == id && e.kind == kind) return &e;
    }
    return nullptr;
}

MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, Kind kind) {
    // Find returns a const pointer, so its distance from the start of the array gives the index of
    // the writable entry.
    if (const Entry* e = Find(id, kind)) return entries_[static_cast<size_t>(e - entries_.data())];
    entries_.push_back({id, kind, 0, {}, nullptr});
    return entries_.back();
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
void MaterialPropertyBlock::SetFloat(int id, float value) {
    Slot(id, Kind::Float).f = value;
}
void MaterialPropertyBlock::SetColor(int id, const Color& value) {
    Slot(id, Kind::Color).c = value;
}
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Slot(id, Kind::Texture).texture = std::move(texture);
}

// When there is no override, out keeps the value the caller put there.
bool MaterialPropertyBlock::FindFloat(int id, float& out) const {
    const Entry* e = Find(id, Kind::Float);
    if (e) out = e->f;
    return e != nullptr;
}

bool MaterialPropertyBlock::FindColor(int id, Color& out) const {
    const Entry* e = Find(id, Kind::Color);
    if (e) out = e->c;
    return e != nullptr;
}

// A null result means no override, while a pointer to an empty shared_ptr means the texture was
// overridden with none. The pointer lasts until entries_ is next changed.
const std::shared_ptr<Texture>* MaterialPropertyBlock::FindTexture(int id) const {
    const Entry* e = Find(id, Kind::Texture);
    return e ? &e->texture : nullptr;
}

}  // namespace platform

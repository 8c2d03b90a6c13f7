#include "platform/render/MaterialPropertyBlock.h"

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace platform {

MaterialPropertyBlock::Entry& MaterialPropertyBlock::Slot(int id, int kind) {
    for (Entry& e : entries_) {
        if (e.id == id && e.kind == kind) return e;
    }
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
    Slot(id, 0).f = value;
}
void MaterialPropertyBlock::SetColor(int id, const Color& value) {
    Slot(id, 1).c = value;
}
void MaterialPropertyBlock::SetTexture(int id, std::shared_ptr<Texture> texture) {
    Slot(id, 2).texture = std::move(texture);
}

bool MaterialPropertyBlock::FindFloat(int id, float& out) const {
    for (const Entry& e : entries_) {
        if (e.id == id && e.kind == 0) {
            out = e.f;
            return true;
        }
    }
    return false;
}

bool MaterialPropertyBlock::FindColor(int id, Color& out) const {
    for (const Entry& e : entries_) {
        if (e.id == id && e.kind == 1) {
            out = e.c;
            return true;
        }
    }
    return false;
}

const std::shared_ptr<Texture>* MaterialPropertyBlock::FindTexture(int id) const {
    for (const Entry& e : entries_) {
        if (e.id == id && e.kind == 2) return &e.texture;
    }
    return nullptr;
}

}  // namespace platform

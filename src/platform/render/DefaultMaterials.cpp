/*
 * Creates four shared materials on first request and keeps them in a fixed table of slots, so
 * later requests return the same instance until Reset empties the slots.
 */
#include "platform/render/DefaultMaterials.h"

#include "platform/render/Material.h"

namespace platform {
namespace {

struct Slot {
    std::shared_ptr<Material> material;
    bool tried = false;
};

Slot gSlots[4];

Material* Get(int i, const char* shader) {
    Slot& s = gSlots[i];
    if (!s.tried) {
        // Marked before creation, so a failed attempt is not repeated until Reset.
        s.tried = true;
        s.material = Material::Create(shader);
    }
    return s.material.get();
}

}  // namespace

Material* DefaultMaterials::Ui() {
    return Get(0, "UI/Default");
}
Material* DefaultMaterials::Sprite() {
    return Get(1, "Sprites/Default");
}
Material* DefaultMaterials::Copy() {
    return Get(2, "Hidden/BlitCopy");
}
Material* DefaultMaterials::VertexColor() {
    return Get(3, "Hidden/VertexColor");
}

void DefaultMaterials::Reset() {
    for (Slot& s : gSlots)
        s = Slot{};
}

}  // namespace platform

/*
 * Declares a small set of overrides for a single draw, stored by property id and value kind.
 * Name-based setters lead to the same entries as the id-based ones.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

class Texture;

// Values that one draw uses in place of its material's, without touching the material.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetFloat(int id, float value);
    void SetColor(int id, const Color& value);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void Clear() { entries_.clear(); }
    bool IsEmpty() const { return entries_.empty(); }

    bool FindFloat(int id, float& out) const;
    bool FindColor(int id, Color& out) const;
    const std::shared_ptr<Texture>* FindTexture(int id) const;

private:
    enum class Kind { Float, Color, Texture };
    // The kind tells which one of f, c and texture is meaningful; the others keep their defaults.
    // One id can therefore have separate entries for a float and a colour.
    struct Entry {
        int id = 0;
        Kind kind = Kind::Float;
        float f = 0;
        Color c;
        std::shared_ptr<Texture> texture;
    };
    const Entry* Find(int id, Kind kind) const;
    Entry& Slot(int id, Kind kind);
    std::vector<Entry> entries_;
};

}  // namespace platform

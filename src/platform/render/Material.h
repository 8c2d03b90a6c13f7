#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Shader.h"

namespace platform {

class Texture;

// A shader with values: named float, colour and texture properties (each texture with a
// coordinate scale and offset), switched keywords, and the blend state that the shader's
// [blend] section takes from constants or float properties. A new material starts from the
// shader's defaults; a copy (Instance) starts from the values of the material copied, so a
// component can give its image a material of its own. Values set for names the shader does not
// declare are kept and read back, but reach no program.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
    // A material of the named shader; nullptr (logged) when the shader is missing.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    // A new material with this one's shader and values.
    std::shared_ptr<Material> Instance() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    // Changes the shader; values of properties both shaders declare are kept.
    void SetShader(std::shared_ptr<Shader> shader);

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;
    void SetFloat(std::string_view name, float value) {
        SetFloat(Shader::PropertyToID(name), value);
    }
    void SetFloat(int id, float value);
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetColor(std::string_view name, const Color& value) {
        SetColor(Shader::PropertyToID(name), value);
    }
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    // The texture set for the property, or nullptr (the shader's default then applies).
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    // "_MainTex" and "_Color".
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }
    Color GetMainColor() const { return GetColor(ColorId()); }
    void SetMainColor(const Color& c) { SetColor(ColorId(), c); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& EnabledKeywords() const { return keywords_; }
    // Bit i set when the shader's keyword i is on.
    uint32_t KeywordMask() const { return keywordMask_; }

    BlendState Blend() const;
    // Grows with every change, so cached draws can tell when to look again.
    uint32_t Revision() const { return revision_; }

    // Values by shader property index, for the batcher.
    struct Value {
        float f = 0;
        Color c;
        std::shared_ptr<Texture> texture;  // nullptr: the shader's default texture
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    const Value& ValueAt(int propertyIndex) const {
        return values_[static_cast<size_t>(propertyIndex)];
    }

    static int MainTexId();
    static int ColorId();

private:
    Value* Find(int id);
    const Value* Find(int id) const;
    Value& FindOrAdd(int id);
    void ResetToDefaults();
    void UpdateKeywordMask();

    std::shared_ptr<Shader> shader_;
    std::string name_;
    std::vector<Value> values_;  // parallel to the shader's properties
    struct Extra {
        int id;
        Value value;
    };
    std::vector<Extra> extras_;
    std::vector<std::string> keywords_;
    uint32_t keywordMask_ = 0;
    uint32_t revision_ = 0;
};

}  // namespace platform

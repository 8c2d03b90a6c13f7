#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Texture;

// A shader asset: a file shaders/<name>.shader with sections in square brackets.
//
//   [properties]              one per line: name, type (float, color, texture), default
//   _MainTex    texture  white     (texture defaults: white, black, transparent)
//   _Color      color    1 1 1 1
//   _Range      float    0
//   _SrcFactor  float    5
//   _DstFactor  float    10
//   [keywords]                names that materials switch on and off; each combination in use
//   LEFT RIGHT                is compiled once, with "#define NAME" after the version line
//   [blend]                   source and destination factor: a float property holding a factor
//   _SrcFactor _DstFactor     code (0..10, see BlendFactor), a factor name (SrcAlpha,
//                             OneMinusSrcAlpha, One, ...) or "off"; default SrcAlpha
//                             OneMinusSrcAlpha
//   [vertex]                  optional; the standard vertex stage is used without it
//   #version 300 es ...
//   [fragment]
//   #version 300 es ...
//
// Every stage is GLSL "#version 300 es". Vertices arrive as in_Position (vec3), in_Color
// (vec4) and in_TexCoord (vec2); the standard vertex stage passes v_Color and v_TexCoord
// (with _MainTex_ST applied) to the fragment stage. Uniforms filled by the renderer:
// _MatrixVP (mat4), _Time (vec4: t/20, t, 2t, 3t), _ScreenParams (vec4: width, height,
// 1 + 1/width, 1 + 1/height), each property by its name, and for a texture property X also
// X_ST (vec4: scale xy, offset zw) and X_TexelSize (vec4: 1/width, 1/height, width, height).
// Uniforms that are no property of the shader are looked up among the global values
// (SetGlobalTexture, SetGlobalFloat, SetGlobalColor).
class Shader {
public:
    enum class PropertyType { Float, Color, Texture };
    struct Property {
        int id = 0;
        std::string name;
        PropertyType type = PropertyType::Float;
        float defaultFloat = 0;
        Color defaultColor = Color::White();
        std::string defaultTexture = "white";
    };
    struct BlendFactorSource {
        int propertyIndex = -1;  // a float property holding the factor code, or -1
        BlendFactor constant = BlendFactor::One;
    };
    struct CompiledVariant;

    // The shader asset of that name, loaded once from the shader folder; nullptr (logged) when
    // it is missing or does not parse. Compilation waits for the first draw.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // A shader from source text (for tests and generated effects).
    static std::shared_ptr<Shader> FromSource(std::string name, std::string_view source,
                                              std::string* error = nullptr);
    // Folder of the shader files; by default "shaders" beside the executable, else the source
    // tree's.
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    // Forgets loaded shaders (their variants are released with the last material using them).
    static void ClearCache();

    // Names of properties and global values are interned once into small integer ids.
    static int PropertyToID(std::string_view name);
    static const std::string& IdToName(int id);

    // Global values, seen by every shader that declares the uniform without the property.
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalColor(std::string_view name, const Color& value);
    static std::shared_ptr<Texture> GetGlobalTexture(int id);
    static bool GlobalFloat(int id, float& out);
    static bool GlobalColor(int id, Color& out);

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<Property>& Properties() const { return properties_; }
    int FindProperty(int id) const;
    const std::vector<std::string>& Keywords() const { return keywords_; }
    int KeywordIndex(std::string_view keyword) const;
    bool BlendEnabled() const { return blendEnabled_; }
    const BlendFactorSource& SrcFactor() const { return src_; }
    const BlendFactorSource& DstFactor() const { return dst_; }

    // The program for a set of keywords (bit i = keyword i) on the current backend, compiled on
    // first use; nullptr when it does not compile (logged once).
    const CompiledVariant* Variant(uint32_t keywordMask);
    // How many variants have been compiled in the current backend.
    int CompiledVariantCount() const;

    Shader();

private:
    bool Parse(std::string_view source, std::string* error);

    std::string name_;
    std::vector<Property> properties_;
    std::vector<std::string> keywords_;
    bool blendEnabled_ = true;
    BlendFactorSource src_{-1, BlendFactor::SrcAlpha};
    BlendFactorSource dst_{-1, BlendFactor::OneMinusSrcAlpha};
    std::string vertex_;
    std::string fragment_;
    std::vector<std::unique_ptr<CompiledVariant>> variants_;
};

// A program of one keyword combination and how its uniforms are filled.
struct Shader::CompiledVariant {
    enum class Source { MatrixVP, Time, ScreenParams, Float, Color, Texture, TextureST, TexelSize };
    struct Binding {
        int location = -1;
        RenderDevice::UniformType type = RenderDevice::UniformType::Other;
        Source source = Source::Float;
        int property = -1;  // index among the shader's properties, or -1 for a global value
        int id = 0;         // property id of the name (without _ST / _TexelSize)
        int unit = 0;       // texture unit of a sampler
    };
    uint32_t mask = 0;
    uint32_t program = 0;
    uint32_t epoch = 0;
    bool failed = false;
    std::vector<Binding> bindings;
};

}  // namespace platform

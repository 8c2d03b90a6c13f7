/*
 * Turns shader text into programs and keeps the table of property names and global values. Find
 * and FromSource pass the text to Parse, which splits it into properties, keywords, blend factors
 * and stage sources without compiling. Variant compiles a keyword combination when first asked and
 * records where each active uniform gets its value. One id from PropertyToID links a property, a
 * uniform and a global value of the same name. Programs belong to one Graphics epoch, so a variant
 * is built again once the epoch has changed.
 */
#include "platform/render/Shader.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// Used by Parse when there is no [vertex] text. The #version directive must come first in the
// source, so the raw string starts with it and not with a line break.
constexpr const char* kStandardVertex = R"(#version 300 es
in vec3 in_Position;
in vec4 in_Color;
in vec2 in_TexCoord;
uniform mat4 _MatrixVP;
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_TexCoord;
void main() {
    gl_Position = _MatrixVP * vec4(in_Position, 1.0);
    v_Color = in_Color;
    v_TexCoord = in_TexCoord * _MainTex_ST.xy + _MainTex_ST.zw;
}
)";

// One name can hold a float, a colour and a texture side by side; setting one leaves the others.
// The flags tell an unset value from a stored zero.
struct GlobalValue {
    bool hasFloat = false;
    float f = 0;
    bool hasColor = false;
    Color c;
    std::shared_ptr<Texture> texture;
};

// The vectors names and globals are both indexed by id and must grow together. Entry 0 is a
// placeholder for no property, so ids handed out start at 1.
struct Registry {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};
    std::vector<GlobalValue> globals{GlobalValue{}};
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache;
    std::string folder;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// Strips carriage returns too, so section headers in files with Windows line endings still match.
// The result points into the text passed in.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Matches case exactly and leaves out untouched when the name is unknown, so Parse can then try
// the word as a property.
bool FactorByName(std::string_view name, BlendFactor& out) {
    static const std::pair<const char*, BlendFactor> kNames[] = {
        {"Zero", BlendFactor::Zero},
        {"One", BlendFactor::One},
        {"DstColor", BlendFactor::DstColor},
        {"SrcColor", BlendFactor::SrcColor},
        {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
        {"SrcAlpha", BlendFactor::SrcAlpha},
        {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
        {"DstAlpha", BlendFactor::DstAlpha},
        {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
        {"SrcAlphaSaturate", BlendFactor::SrcAlphaSaturate},
        {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
    };
    for (const auto& [n, f] : kNames) {
        if (name == n) {
            out = f;
            return true;
        }
    }
    return false;
}

// Puts the defines after the #version line, because GLSL wants that directive first. With keywords
// LEFT and RIGHT, mask 2 has only bit 1 set and adds "#define RIGHT 1"; mask 0 returns the source
// unchanged.
std::string WithDefines(const std::string& source, const std::vector<std::string>& keywords,
                        uint32_t mask) {
    std::string defines;
    for (size_t i = 0; i < keywords.size(); ++i) {
        if (mask & (1u << i)) defines += "#define " + keywords[i] + " 1\n";
    }
    if (defines.empty()) return source;
    const size_t version = source.find("#version");
    if (version == std::string::npos) return defines + source;
    const size_t eol = source.find('\n', version);
    if (eol == std::string::npos) return source + "\n" + defines;
    return source.substr(0, eol + 1) + defines + source.substr(eol + 1);
}

}  // namespace

Shader::Shader() = default;

Shader::~Shader() {
    for (auto& v : variants_) {
        // Programs of an earlier epoch are skipped: their numbers do not belong to the present
        // device.
        if (v->program && v->epoch == Graphics::Epoch())
            Graphics::Device().DestroyProgram(v->program);
    }
}

// A new name gets its string, an empty global value and its map entry together. Ids are never
// removed or reused, so callers may store them.
int Shader::PropertyToID(std::string_view name) {
    Registry& r = Reg();
    std::string key(name);
    if (auto it = r.ids.find(key); it != r.ids.end()) return it->second;
    const int id = static_cast<int>(r.names.size());
    r.names.push_back(key);
    r.globals.emplace_back();
    r.ids.emplace(std::move(key), id);
    return id;
}

// Id 0, negative and unknown ids give the placeholder name. The reference lasts until PropertyToID
// adds a name, which may move the strings.
const std::string& Shader::IdToName(int id) {
    const Registry& r = Reg();
    if (id <= 0 || id >= static_cast<int>(r.names.size())) return r.names[0];
    return r.names[static_cast<size_t>(id)];
}

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetGlobalTexture(PropertyToID(name), std::move(texture));
}

// Ids that were never handed out are ignored; a null texture clears the global.
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) {
    if (id <= 0 || id >= static_cast<int>(Reg().globals.size())) return;
    Reg().globals[static_cast<size_t>(id)].texture = std::move(texture);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    // PropertyToID may enlarge globals, but it finishes before the element is looked up, so the
    // reference is taken from the grown vector.
    GlobalValue& g = Reg().globals[static_cast<size_t>(PropertyToID(name))];
    g.hasFloat = true;
    g.f = value;
}

void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    GlobalValue& g = Reg().globals[static_cast<size_t>(PropertyToID(name))];
    g.hasColor = true;
    g.c = value;
}

std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) {
    if (id <= 0 || id >= static_cast<int>(Reg().globals.size())) return nullptr;
    return Reg().globals[static_cast<size_t>(id)].texture;
}

// Shaders already cached are still returned by name after a change of folder, until ClearCache
// drops them.
void Shader::SetFolder(std::string folder) {
    Reg().folder = std::move(folder);
}

const std::string& Shader::Folder() {
    Registry& r = Reg();
    if (r.folder.empty()) r.folder = StorageFolders::ShaderPath();
    return r.folder;
}

// Ids and global values survive, so stored ids stay good; the next Find of a name reads its file
// again into a new Shader.
void Shader::ClearCache() {
    Reg().cache.clear();
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    Registry& r = Reg();
    if (auto it = r.cache.find(name); it != r.cache.end()) return it->second;
    const std::string path = Folder() + "/" + std::string(name) + ".shader";
    std::string text;
    // Failures are not cached: each later Find of the name tries again and logs again.
    if (!File::ReadAllText(path, text)) {
        Log::Error("Shader not found: " + std::string(name) + " (" + path + ")");
        return nullptr;
    }
    std::string error;
    auto shader = FromSource(std::string(name), text, &error);
    if (!shader) {
        Log::Error("Shader " + std::string(name) + " could not be read: " + error);
        return nullptr;
    }
    r.cache.emplace(std::string(name), shader);
    return shader;
}

// The result does not enter the cache. If parsing fails, the half-filled shader is dropped and the
// reason goes to error, when the caller passed one.
std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string_view source,
                                           std::string* error) {
    auto s = std::make_shared<Shader>();
    s->name_ = std::move(name);
    std::string localError;
    if (!s->Parse(source, error ? error : &localError)) return nullptr;
    return s;
}

// Works line by line: a header switches the section, stage lines are copied untrimmed, and other
// lines are split into words. On false, error is set and the members may be partly filled.
bool Shader::Parse(std::string_view source, std::string* error) {
    enum class Section {
        None,
        Properties,
        Keywords,
        Blend,
        Vertex,
        Fragment
    } section = Section::None;
    std::string blendLine;
    size_t pos = 0;
    int lineNo = 0;
    while (pos <= source.size()) {
        size_t eol = source.find('\n', pos);
        if (eol == std::string_view::npos) eol = source.size();
        const std::string_view raw = source.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        const std::string_view line = Trim(raw);
        if (line == "[properties]") {
            section = Section::Properties;
            continue;
        }
        if (line == "[keywords]") {
            section = Section::Keywords;
            continue;
        }
        if (line == "[blend]") {
            section = Section::Blend;
            continue;
        }
        if (line == "[vertex]") {
            section = Section::Vertex;
            continue;
        }
        if (line == "[fragment]") {
            section = Section::Fragment;
            continue;
        }
        // Stage text is taken before the comment check below, since lines starting with # or //
        // are part of the GLSL.
        if (section == Section::Vertex) {
            vertex_.append(raw).append("\n");
            continue;
        }
        if (section == Section::Fragment) {
            fragment_.append(raw).append("\n");
            continue;
        }
        if (line.empty() || line.starts_with("//") || line.starts_with("#")) continue;
        const auto words = Words(line);
        const std::string where = "line " + std::to_string(lineNo);
        switch (section) {
            case Section::Properties: {
                if (words.size() < 2) {
                    *error = where + ": a property needs a name and a type";
                    return false;
                }
                Property p;
                p.name = words[0];
                p.id = PropertyToID(p.name);
                // std::stof throws on text that is no number or is out of range; the catch turns
                // that into a parse error.
                try {
                    if (words[1] == "float") {
                        p.type = PropertyType::Float;
                        p.defaultFloat = words.size() > 2 ? std::stof(words[2]) : 0.0f;
                    } else if (words[1] == "color") {
                        p.type = PropertyType::Color;
                        float v[4] = {1, 1, 1, 1};
                        // Missing components stay 1: "_Color color 0 0.5" gives 0, 0.5, 1, 1.
                        for (size_t i = 0; i < 4 && i + 2 < words.size(); ++i)
                            v[i] = std::stof(words[i + 2]);
                        p.defaultColor = {v[0], v[1], v[2], v[3]};
                    } else if (words[1] == "texture") {
                        p.type = PropertyType::Texture;
                        p.defaultTexture = words.size() > 2 ? words[2] : "white";
                    } else {
                        *error = where + ": unknown property type " + words[1];
                        return false;
                    }
                } catch (const std::exception&) {
                    *error = where + ": bad default value";
                    return false;
                }
                properties_.push_back(std::move(p));
                break;
            }
            case Section::Keywords:
                for (const auto& w : words) {
                    // A repeated keyword keeps its first index, because that index is its bit in
                    // the 32-bit variant mask.
                    if (KeywordIndex(w) < 0) keywords_.push_back(w);
                }
                if (keywords_.size() > 32) {
                    *error = "at most 32 keywords";
                    return false;
                }
                break;
            case Section::Blend:
                blendLine = std::string(line);
                break;
            default:
                *error = where + ": text outside any section";
                return false;
        }
    }
    if (fragment_.empty()) {
        *error = "no [fragment] section";
        return false;
    }
    if (vertex_.empty()) vertex_ = kStandardVertex;
    // Resolved after the whole text is read, so [blend] may stand before [properties]. Without a
    // blend line the members keep SrcAlpha and OneMinusSrcAlpha.
    if (!blendLine.empty()) {
        const auto words = Words(blendLine);
        if (words.size() == 1 && words[0] == "off") {
            blendEnabled_ = false;
        } else if (words.size() == 2) {
            BlendFactorSource* targets[2] = {&src_, &dst_};
            for (int i = 0; i < 2; ++i) {
                BlendFactorSource& f = *targets[i];
                // A factor name wins over a property of the same name.
                if (FactorByName(words[static_cast<size_t>(i)], f.constant)) {
                    f.propertyIndex = -1;
                    continue;
                }
                f.propertyIndex = FindProperty(PropertyToID(words[static_cast<size_t>(i)]));
                if (f.propertyIndex < 0 ||
                    properties_[static_cast<size_t>(f.propertyIndex)].type != PropertyType::Float) {
                    *error = "blend factor " + words[static_cast<size_t>(i)] +
                             " is neither a factor name nor a float property";
                    return false;
                }
            }
        } else {
            *error = "[blend] takes two factors or off";
            return false;
        }
    }
    return true;
}

// Returns a position in properties_, not an id. Id 0 matches nothing, because declared properties
// have ids from 1 up.
int Shader::FindProperty(int id) const {
    for (size_t i = 0; i < properties_.size(); ++i) {
        if (properties_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int Shader::KeywordIndex(std::string_view keyword) const {
    for (size_t i = 0; i < keywords_.size(); ++i) {
        if (keywords_[i] == keyword) return static_cast<int>(i);
    }
    return -1;
}

// Leaves out failed compilations and programs from an earlier epoch.
int Shader::CompiledVariantCount() const {
    int n = 0;
    for (const auto& v : variants_)
        n += v->epoch == Graphics::Epoch() && v->program ? 1 : 0;
    return n;
}

// Entries are held by unique_ptr, so a returned pointer stays valid when variants_ grows; a new
// epoch refills the same object.
const Shader::CompiledVariant* Shader::Variant(uint32_t keywordMask) {
    const uint32_t epoch = Graphics::Epoch();
    CompiledVariant* v = nullptr;
    for (auto& candidate : variants_) {
        if (candidate->mask == keywordMask) v = candidate.get();
    }
    // A failure is remembered for its epoch, so a variant that does not compile is tried and
    // logged once, not on each call.
    if (v && v->epoch == epoch) return v->failed ? nullptr : v;
    if (!v) {
        variants_.push_back(std::make_unique<CompiledVariant>());
        v = variants_.back().get();
        v->mask = keywordMask;
    }
    RenderDevice& device = Graphics::Device();
    // The epoch is stored before compiling so that a failure counts for it too. Old bindings go,
    // as their locations belong to the replaced program.
    v->epoch = epoch;
    v->failed = false;
    v->bindings.clear();
    std::string error;
    v->program = device.CreateProgram(WithDefines(vertex_, keywords_, keywordMask),
                                      WithDefines(fragment_, keywords_, keywordMask), &error);
    if (!v->program) {
        v->failed = true;
        Log::Error("Shader " + name_ + " does not compile: " + error);
        return nullptr;
    }
    using Src = CompiledVariant::Source;
    // Samplers get units 0, 1, 2 and so on in the order the device lists them.
    int unit = 0;
    for (const auto& u : device.ActiveUniforms(v->program)) {
        CompiledVariant::Binding b;
        b.location = u.location;
        b.type = u.type;
        if (u.name == "_MatrixVP") {
            b.source = Src::MatrixVP;
        } else if (u.name == "_Time") {
            b.source = Src::Time;
        } else if (u.name == "_ScreenParams") {
            b.source = Src::ScreenParams;
        } else if (u.name.ends_with("_ST")) {
            // Dropping 3 characters turns _MainTex_ST into _MainTex, so the binding carries the
            // texture's id; _TexelSize below drops 10.
            b.source = Src::TextureST;
            b.id = PropertyToID(std::string_view(u.name).substr(0, u.name.size() - 3));
        } else if (u.name.ends_with("_TexelSize")) {
            b.source = Src::TexelSize;
            b.id = PropertyToID(std::string_view(u.name).substr(0, u.name.size() - 10));
        } else {
            b.id = PropertyToID(u.name);
            b.source = u.type == RenderDevice::UniformType::Sampler2D ? Src::Texture
                       : u.type == RenderDevice::UniformType::Float   ? Src::Float
                                                                      : Src::Color;
            if (b.source == Src::Texture) b.unit = unit++;
        }
        // Uniforms such as _MatrixVP still have id 0 here and get -1, as do names the shader does
        // not declare as properties.
        b.property = FindProperty(b.id);
        v->bindings.push_back(b);
    }
    return v;
}

// False means no float was set under this id; out then keeps what it held, so the caller can
// supply its own default.
bool Shader::GlobalFloat(int id, float& out) {
    const auto& g = Reg().globals;
    if (id <= 0 || id >= static_cast<int>(g.size()) || !g[static_cast<size_t>(id)].hasFloat)
        return false;
    out = g[static_cast<size_t>(id)].f;
    return true;
}

bool Shader::GlobalColor(int id, Color& out) {
    const auto& g = Reg().globals;
    if (id <= 0 || id >= static_cast<int>(g.size()) || !g[static_cast<size_t>(id)].hasColor)
        return false;
    out = g[static_cast<size_t>(id)].c;
    return true;
}

}  // namespace platform

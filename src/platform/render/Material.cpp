/*
 * Holds a shader's property values and keywords, and resolves the blend factors that depend on
 * them. Values of declared properties sit in values_ at the shader's property index; others go to
 * extras_, and Find looks through them in that order. Setters write through FindOrAdd, which also
 * advances revision_. A shader change rebuilds both values_ and the keyword mask, because their
 * layout follows the shader's own indices.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/Texture.h"

namespace platform {

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) throw std::invalid_argument("a material needs a shader");
    name_ = shader_->Name();
    ResetToDefaults();
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
    return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    return shader ? Create(std::move(shader)) : nullptr;
}

// The constructor first fills in defaults, then the assignments replace them. Textures are shared
// with the source, not duplicated, and revision_ is not copied: the new material counts its own
// changes.
std::shared_ptr<Material> Material::Instance() const {
    auto m = std::make_shared<Material>(shader_);
    m->name_ = name_ + " (Instance)";
    m->values_ = values_;
    m->extras_ = extras_;
    m->keywords_ = keywords_;
    m->keywordMask_ = keywordMask_;
    return m;
}

// Must run after each change of shader_, since values_ needs one slot per declared property, in
// the same order, for indexing by property to hold.
void Material::ResetToDefaults() {
    values_.clear();
    for (const auto& p : shader_->Properties()) {
        Value v;
        v.f = p.defaultFloat;
        v.c = p.defaultColor;
        values_.push_back(v);
    }
    ++revision_;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) throw std::invalid_argument("a material needs a shader");
    // The old values, extras and shader are saved first because ResetToDefaults overwrites
    // values_, and the old shader's property list is needed to turn each old index back into an
    // id.
    std::vector<Value> old = values_;
    std::vector<Extra> oldExtras = extras_;
    const auto oldShader = shader_;
    shader_ = std::move(shader);
    ResetToDefaults();
    extras_.clear();
    // Find sees just the new shader's slots here, as extras_ is empty, so values the new shader
    // does not declare are dropped. An old default is carried over like a set value and replaces
    // the new shader's default.
    auto keep = [&](int id, const Value& v) {
        if (Value* slot = Find(id)) *slot = v;
    };
    for (size_t i = 0; i < old.size(); ++i)
        keep(oldShader->Properties()[i].id, old[i]);
    for (const Extra& e : oldExtras)
        keep(e.id, e.value);
    UpdateKeywordMask();
}

Material::Value* Material::Find(int id) {
    const int index = shader_->FindProperty(id);
    if (index >= 0) return &values_[static_cast<size_t>(index)];
    for (Extra& e : extras_) {
        if (e.id == id) return &e.value;
    }
    return nullptr;
}

const Material::Value* Material::Find(int id) const {
    return const_cast<Material*>(this)->Find(id);
}

// The reference is for immediate use: a later addition to extras_ or a shader change can
// invalidate it.
Material::Value& Material::FindOrAdd(int id) {
    ++revision_;
    if (Value* v = Find(id)) return *v;
    extras_.push_back({id, Value{}});
    return extras_.back().value;
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}
// Extras do not count, so a value set for an undeclared name can be read back while this returns
// false.
bool Material::HasProperty(int id) const {
    return shader_->FindProperty(id) >= 0;
}

void Material::SetFloat(int id, float value) {
    FindOrAdd(id).f = value;
}

float Material::GetFloat(int id) const {
    const Value* v = Find(id);
    return v ? v->f : 0.0f;
}

void Material::SetColor(int id, const Color& value) {
    FindOrAdd(id).c = value;
}

Color Material::GetColor(int id) const {
    const Value* v = Find(id);
    return v ? v->c : Color::Clear();
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
    FindOrAdd(id).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const Value* v = Find(id);
    return v ? v->texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    FindOrAdd(Shader::PropertyToID(name)).scale = scale;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    FindOrAdd(Shader::PropertyToID(name)).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Value* v = Find(Shader::PropertyToID(name));
    return v ? v->scale : Vector2{1, 1};
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Value* v = Find(Shader::PropertyToID(name));
    return v ? v->offset : Vector2{0, 0};
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps keywords_ free of duplicates and leaves revision_ alone when nothing changes.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    UpdateKeywordMask();
}

void Material::DisableKeyword(std::string_view keyword) {
    const auto before = keywords_.size();
    std::erase(keywords_, std::string(keyword));
    if (keywords_.size() != before) UpdateKeywordMask();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::UpdateKeywordMask() {
    keywordMask_ = 0;
    for (const auto& k : keywords_) {
        // A keyword the shader lacks stays in the list without a bit, and may gain one after
        // SetShader. Indices 0 and 3 together give mask 9.
        const int i = shader_->KeywordIndex(k);
        if (i >= 0) keywordMask_ |= 1u << i;
    }
    ++revision_;
}

BlendState Material::Blend() const {
    BlendState b;
    b.enabled = shader_->BlendEnabled();
    auto factor = [&](const Shader::BlendFactorSource& s) {
        if (s.propertyIndex < 0) return s.constant;
        const float code = values_[static_cast<size_t>(s.propertyIndex)].f;
        // Factors held in float properties are rounded and then limited to 0..10: 4.6 becomes 5
        // and 12 becomes 10.
        const int n = static_cast<int>(std::lround(code));
        return static_cast<BlendFactor>(std::clamp(n, 0, 10));
    };
    b.src = factor(shader_->SrcFactor());
    b.dst = factor(shader_->DstFactor());
    return b;
}

}  // namespace platform

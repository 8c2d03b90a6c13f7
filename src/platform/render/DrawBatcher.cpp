#include "platform/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

Texture* DefaultTexture(const std::string& name) {
    if (name == "black") return Texture::Black().get();
    if (name == "transparent" || name == "clear") return Texture::Transparent().get();
    return Texture::White().get();
}

}  // namespace

DrawBatcher& DrawBatcher::Instance() {
    static DrawBatcher b;
    return b;
}

uint32_t DrawBatcher::Framebuffer() const {
    return target_ ? target_->Framebuffer() : 0;
}

void DrawBatcher::BeginPass(RenderTarget* target, RectInt viewport, const Matrix4& viewProjection) {
    Flush();
    target_ = target;
    viewport_ = viewport;
    viewProjection_ = viewProjection;
    Graphics::CurrentFrame().passes++;
    Graphics::Device().BindFramebuffer(Framebuffer(), viewport_);
}

void DrawBatcher::SetViewProjection(const Matrix4& viewProjection) {
    Flush();
    viewProjection_ = viewProjection;
}

void DrawBatcher::Clear(const Color& color) {
    Flush();
    if (target_) target_->NoteClear(color);
    RenderDevice& d = Graphics::Device();
    d.BindFramebuffer(Framebuffer(), viewport_);
    // Only the viewport: cameras may share a target side by side.
    d.SetScissor(true, viewport_);
    d.Clear(color);
    d.SetScissor(false, {});
}

Vertex* DrawBatcher::Add(const DrawKey& key, int vertexCount, const uint32_t* indices,
                         int indexCount) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + static_cast<size_t>(vertexCount));
    const size_t first = indices_.size();
    for (int i = 0; i < indexCount; ++i)
        indices_.push_back(base + indices[i]);
    AddToBatch(key, first, static_cast<size_t>(indexCount));
    return vertices_.data() + base;
}

Vertex* DrawBatcher::AddQuads(const DrawKey& key, int quadCount) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.resize(vertices_.size() + static_cast<size_t>(quadCount) * 4);
    const size_t first = indices_.size();
    for (int q = 0; q < quadCount; ++q) {
        const uint32_t v = base + static_cast<uint32_t>(q) * 4;
        const uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
    AddToBatch(key, first, static_cast<size_t>(quadCount) * 6);
    return vertices_.data() + base;
}

void DrawBatcher::AddToBatch(const DrawKey& key, size_t firstIndex, size_t indexCount) {
    if (!batches_.empty() && batches_.back().key == key) {
        batches_.back().indexCount += indexCount;
    } else {
        batches_.push_back({key, firstIndex, indexCount, viewProjection_});
    }
}

void DrawBatcher::AddMesh(const DrawKey& key, const Mesh& mesh, const Matrix4& matrix) {
    Vertex* v = Add(key, static_cast<int>(mesh.vertices.size()), mesh.triangles.data(),
                    static_cast<int>(mesh.triangles.size()));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        v[i].position = matrix.MultiplyPoint(mesh.vertices[i]);
        v[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        v[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color32::White();
    }
}

RectInt DrawBatcher::ToPixels(float x0, float y0, float x1, float y1) const {
    const Vector3 a = viewProjection_.MultiplyPoint({x0, y0, 0});
    const Vector3 b = viewProjection_.MultiplyPoint({x1, y1, 0});
    auto px = [&](float ndc) { return viewport_.x + (ndc * 0.5f + 0.5f) * viewport_.width; };
    auto py = [&](float ndc) { return viewport_.y + (ndc * 0.5f + 0.5f) * viewport_.height; };
    const int left = static_cast<int>(std::lround(std::min(px(a.x), px(b.x))));
    const int right = static_cast<int>(std::lround(std::max(px(a.x), px(b.x))));
    const int bottom = static_cast<int>(std::lround(std::min(py(a.y), py(b.y))));
    const int top = static_cast<int>(std::lround(std::max(py(a.y), py(b.y))));
    return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

void DrawBatcher::Flush() {
    if (batches_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    RenderDevice& device = Graphics::Device();
    Graphics::FrameStats& stats = Graphics::CurrentFrame();
    stats.vertices += static_cast<int>(vertices_.size());
    if (device.DrawsPixels()) {
        device.BindFramebuffer(Framebuffer(), viewport_);
        device.UploadGeometry(vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    }
    for (const Batch& b : batches_)
        Draw(b);
    if (device.DrawsPixels()) {
        device.SetScissor(false, {});
        device.SetStencil({});
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawBatcher::Draw(const Batch& batch) {
    Material* m = batch.key.material;
    if (!m || batch.indexCount == 0) return;
    Graphics::CurrentFrame().drawCalls++;
    RenderDevice& device = Graphics::Device();
    if (!device.DrawsPixels()) return;
    Shader& shader = *m->GetShader();
    const Shader::CompiledVariant* v = shader.Variant(m->KeywordMask());
    if (!v) return;
    device.UseProgram(v->program);
    const MaterialPropertyBlock* block = batch.key.block;
    const auto& props = shader.Properties();
    const int mainTex = Material::MainTexId();

    auto resolveTexture = [&](int id, int property) -> Texture* {
        if (id == mainTex && batch.key.texture) return batch.key.texture;
        if (block) {
            if (const auto* t = block->FindTexture(id))
                return t->get() ? t->get() : Texture::White().get();
        }
        if (property >= 0) {
            const auto& value = m->ValueAt(property);
            return value.texture
                       ? value.texture.get()
                       : DefaultTexture(props[static_cast<size_t>(property)].defaultTexture);
        }
        if (auto g = Shader::GetGlobalTexture(id)) return g.get();
        return Texture::White().get();
    };

    using Src = Shader::CompiledVariant::Source;
    // Pictures are sent to the device (a first upload, changed pixels) before any is bound: an
    // upload binds on the active unit, which would replace a texture bound for this draw.
    for (const auto& b : v->bindings) {
        if (b.source == Src::Texture) resolveTexture(b.id, b.property)->DeviceHandle();
    }
    for (const auto& b : v->bindings) {
        float f[16] = {};
        switch (b.source) {
            case Src::MatrixVP:
                device.SetUniformFloats(b.location, b.type, batch.viewProjection.m.data());
                continue;
            case Src::Time: {
                const float t = static_cast<float>(Time::Seconds());
                const float time[4] = {t / 20, t, t * 2, t * 3};
                device.SetUniformFloats(b.location, b.type, time);
                continue;
            }
            case Src::ScreenParams: {
                const float w = static_cast<float>(viewport_.width),
                            h = static_cast<float>(viewport_.height);
                const float sp[4] = {w, h, 1 + 1 / std::max(w, 1.0f), 1 + 1 / std::max(h, 1.0f)};
                device.SetUniformFloats(b.location, b.type, sp);
                continue;
            }
            case Src::Texture: {
                Texture* t = resolveTexture(b.id, b.property);
                device.BindTexture(b.unit, t->DeviceHandle());
                device.SetUniformInt(b.location, b.unit);
                continue;
            }
            case Src::TextureST: {
                Vector2 scale{1, 1}, offset{0, 0};
                if (b.property >= 0) {
                    scale = m->ValueAt(b.property).scale;
                    offset = m->ValueAt(b.property).offset;
                }
                f[0] = scale.x;
                f[1] = scale.y;
                f[2] = offset.x;
                f[3] = offset.y;
                break;
            }
            case Src::TexelSize: {
                const Texture* t = resolveTexture(b.id, b.property);
                f[0] = 1.0f / t->Width();
                f[1] = 1.0f / t->Height();
                f[2] = static_cast<float>(t->Width());
                f[3] = static_cast<float>(t->Height());
                break;
            }
            case Src::Float: {
                if (!(block && block->FindFloat(b.id, f[0]))) {
                    if (b.property >= 0) {
                        f[0] = m->ValueAt(b.property).f;
                    } else {
                        Shader::GlobalFloat(b.id, f[0]);
                    }
                }
                break;
            }
            case Src::Color: {
                Color c = Color::Clear();
                if (!(block && block->FindColor(b.id, c))) {
                    if (b.property >= 0) {
                        const auto& value = m->ValueAt(b.property);
                        // A float property read by a vector uniform arrives in x.
                        c = props[static_cast<size_t>(b.property)].type ==
                                    Shader::PropertyType::Float
                                ? Color(value.f, 0, 0, 0)
                                : value.c;
                    } else {
                        Shader::GlobalColor(b.id, c);
                    }
                }
                f[0] = c.r;
                f[1] = c.g;
                f[2] = c.b;
                f[3] = c.a;
                break;
            }
        }
        if (b.type == RenderDevice::UniformType::Int) {
            device.SetUniformInt(b.location, static_cast<int>(std::lround(f[0])));
        } else {
            device.SetUniformFloats(b.location, b.type, f);
        }
    }
    device.SetBlend(m->Blend());
    // A render target read here for the first time makes its storage, which binds its own.
    device.BindFramebuffer(Framebuffer(), viewport_);
    device.SetScissor(batch.key.clipped, batch.key.clip);
    device.SetStencil(batch.key.stencil);
    device.DrawIndexed(batch.firstIndex, batch.indexCount);
}

}  // namespace platform

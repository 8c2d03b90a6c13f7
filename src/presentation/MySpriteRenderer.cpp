/*
 * Composes a base sprite and any number of additional ones in a temporary render target, then
 * draws the result into the scene as a single quad with one alpha. The sprite setters prepare
 * meshes and property blocks in advance; Update records the command list anew each frame and hangs
 * it on the main camera. The base sprite's pixel size, kept in width and height, sets the size of
 * the target and the scale of the meshes. Awake has to run before Update, since it creates the
 * meshes and the list.
 */
#include "presentation/MySpriteRenderer.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/assets/Binder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Matrix4.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

std::string Format(platform::Vector2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

// The sprite's own quad: corners in units around the pivot, texture coordinates of its rect.
void SpriteQuad(const platform::Sprite& sprite, std::array<platform::Vector2, 4>& corners,
                std::array<platform::Vector2, 4>& uvs) {
    corners = sprite.Corners();
    const std::array<float, 4> uv = sprite.Uv();
    // Uv() gives two opposite corners as u0, v0, u1, v1. They are spread out as (u0, v0), (u0,
    // v1), (u1, v1), (u1, v0), an order that must match that of Corners().
    uvs = {platform::Vector2{uv[0], uv[1]}, platform::Vector2{uv[0], uv[3]},
           platform::Vector2{uv[2], uv[3]}, platform::Vector2{uv[2], uv[1]}};
}

void Triangles(platform::Mesh& mesh) {
    // Two triangles sharing the diagonal from corner 0 to corner 2, which relies on the corners
    // running round the quad.
    mesh.triangles = {0, 1, 2, 0, 2, 3};
}

}  // namespace

void MySpriteRenderer::V2MinMax::Init() {
    // The range starts inside out, so the first point widened in becomes both min and max.
    const float big = std::numeric_limits<float>::max();
    min = {big, big};
    max = {-big, -big};
}

void MySpriteRenderer::V2MinMax::Widen(platform::Vector2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void MySpriteRenderer::V2MinMax::Log(std::string_view name) const {
    platform::Log::Info(std::string(name) + " = min: " + Format(min) + ", max: " + Format(max));
}

MySpriteRenderer::MySpriteRenderer() = default;
MySpriteRenderer::~MySpriteRenderer() = default;

void MySpriteRenderer::Bind(platform::Binder& b) {
    b.Value("firstPass", firstPass);
    b.Value("secondPass", secondPass);
    b.Value("lastPass", lastPass);
    b.Value("baseSprite", baseSprite);
    b.Value("additionalSprites", additionalSprites);
    b.Value("alpha", alpha);
}

void MySpriteRenderer::Awake() {
    totalEnabled = true;
    firstMesh = std::make_shared<platform::Mesh>();
    lastMesh = std::make_shared<platform::Mesh>();
    // The base comes first because its size scales the meshes of the additional sprites built
    // below.
    SetBaseSprite(baseSprite);
    const size_t n = additionalSprites.size();
    secondMeshes.clear();
    secondMatPropBlks.assign(n, {});
    secondsEnabled.assign(n, 1);
    for (size_t i = 0; i < n; ++i) {
        // The mesh must be in the list before the next call, which ignores an index past its end.
        secondMeshes.push_back(std::make_shared<platform::Mesh>());
        SetAdditionalSprite(additionalSprites[i], static_cast<int>(i));
    }
    comBuf = std::make_shared<platform::CommandList>("MySpriteRenderer");
}

void MySpriteRenderer::SetBaseSprite(std::shared_ptr<platform::Sprite> sprite) {
    baseSprite = std::move(sprite);
    const platform::Sprite* s = baseSprite.get();
    // The size is rounded to whole pixels, so 99.6 becomes 100. No sprite gives 0, on which Update
    // draws nothing.
    width = s ? static_cast<int>(std::lround(s->GetRect().width)) : 0;
    height = s ? static_cast<int>(std::lround(s->GetRect().height)) : 0;
    firstMatPropBlk.Clear();
    lastMatPropBlk.Clear();
    if (firstMesh) firstMesh->Clear();
    if (lastMesh) lastMesh->Clear();
    // Before Awake there are no meshes yet: the sprite and size are kept, and Awake calls this
    // again to build them.
    if (!s || !firstMesh || !lastMesh) return;
    firstMatPropBlk.SetTexture(platform::Material::MainTexId(), s->GetTexture());
    BuildScaledMesh(s, *firstMesh);
    lastMatPropBlk.SetTexture(platform::Material::MainTexId(), s->GetTexture());
    BuildTargetMesh(s, *lastMesh);
}

void MySpriteRenderer::SetAdditionalSprite(std::shared_ptr<platform::Sprite> sprite, int index) {
    // Before Awake the mesh list is empty, so every index is turned away.
    if (index < 0 || static_cast<size_t>(index) >= secondMeshes.size()) return;
    const auto i = static_cast<size_t>(index);
    additionalSprites[i] = std::move(sprite);
    secondMatPropBlks[i].Clear();
    secondMeshes[i]->Clear();
    const platform::Sprite* s = additionalSprites[i].get();
    if (!s) return;
    secondMatPropBlks[i].SetTexture(platform::Material::MainTexId(), s->GetTexture());
    BuildScaledMesh(s, *secondMeshes[i]);
}

void MySpriteRenderer::SetSecondsEnabled(int index, bool enabled) {
    if (index < 0 || static_cast<size_t>(index) >= secondsEnabled.size()) return;
    secondsEnabled[static_cast<size_t>(index)] = enabled ? 1 : 0;
}

bool MySpriteRenderer::SecondsEnabled(int index) const {
    return index >= 0 && static_cast<size_t>(index) < secondsEnabled.size() &&
           secondsEnabled[static_cast<size_t>(index)];
}

void MySpriteRenderer::BuildScaledMesh(const platform::Sprite* sprite, platform::Mesh& mesh) const {
    mesh.Clear();
    // A zero size would be divided by below; the mesh stays empty instead.
    if (width == 0 || height == 0) return;
    std::array<platform::Vector2, 4> corners, uvs;
    SpriteQuad(*sprite, corners, uvs);
    const float ppu = sprite->PixelsPerUnit();
    for (size_t k = 0; k < 4; ++k) {
        // Units times pixels per unit give pixels, and 2 / width maps them to the -1 to 1 range of
        // the target. With a base 200 wide and 100 pixels per unit, a corner at x = 1 lands on 1
        // and one at 0.5 on 0.5. Pivots fall on the target's centre, which is how the sprites line
        // up.
        mesh.vertices.push_back({corners[k].x * 2 * ppu / static_cast<float>(width),
                                 corners[k].y * 2 * ppu / static_cast<float>(height), 0});
        mesh.uv.push_back(uvs[k]);
    }
    Triangles(mesh);
    mesh.MarkChanged();
}

void MySpriteRenderer::BuildTargetMesh(const platform::Sprite* sprite, platform::Mesh& mesh) const {
    mesh.Clear();
    if (width == 0 || height == 0) return;
    std::array<platform::Vector2, 4> corners, uvs;
    SpriteQuad(*sprite, corners, uvs);
    V2MinMax source;
    source.Init();
    for (const platform::Vector2& uv : uvs)
        source.Widen(uv);
    const auto texW = static_cast<float>(sprite->GetTexture()->Width());
    const auto texH = static_cast<float>(sprite->GetTexture()->Height());
    V2MinMax mapped;
    mapped.Init();
    for (size_t k = 0; k < 4; ++k) {
        // Positions stay in units, as this quad is drawn with the owner's world matrix and the
        // real camera.
        mesh.vertices.push_back({corners[k].x, corners[k].y, 0});
        // Stretches the sprite's part of its texture to the whole target. For a 200 pixel wide
        // sprite at u 0.3 to 0.5 in a 1000 pixel texture, the right edge becomes 1000 / 200 * 0.2
        // = 1 and the left edge 0.
        const platform::Vector2 uv{texW / static_cast<float>(width) * (uvs[k].x - source.min.x),
                                   texH / static_cast<float>(height) * (uvs[k].y - source.min.y)};
        mesh.uv.push_back(uv);
        mapped.Widen(uv);
    }
    mapped.Log(sprite->Name());
    Triangles(mesh);
    mesh.MarkChanged();
}

void MySpriteRenderer::Detach() {
    // The list is taken off the camera it was added to, which need not be the main camera any
    // more.
    if (platform::Camera* camera = attachedTo.Get(); camera && comBuf) {
        camera->RemoveCommandList(platform::CameraEvent::AfterForwardAlpha, comBuf);
    }
    attachedTo = nullptr;
}

void MySpriteRenderer::OnDisable() {
    Detach();
}

void MySpriteRenderer::OnDestroy() {
    Detach();
}

void MySpriteRenderer::Update() {
    static const int tempId = platform::Shader::PropertyToID(TempTexName);
    static const int lastMainId = platform::Shader::PropertyToID(LastMainTexName);
    static const int alphaId = platform::Shader::PropertyToID(AlphaName);
    platform::Camera* camera = platform::Camera::Main();
    // Detaching comes before the early return, so a renderer that is switched off or has no size
    // leaves no old list on a camera.
    Detach();
    comBuf->Clear();
    if (!totalEnabled || width == 0 || height == 0 || !camera) return;

    platform::CommandList& list = *comBuf;
    list.GetTemporaryRT(tempId, width, height, platform::FilterMode::Bilinear);
    // The scaled meshes are already in the target's own range, so no camera may transform them.
    list.SetViewProjectionMatrices(platform::Matrix4::Identity(), platform::Matrix4::Identity());
    list.SetRenderTarget(tempId);
    list.ClearRenderTarget({0, 0, 0, 0});
    list.DrawMesh(firstMesh, platform::Matrix4::Identity(), firstPass, &firstMatPropBlk);
    // Drawn in index order after the base, each into the same target.
    for (size_t i = 0; i < secondMeshes.size(); ++i) {
        if (!secondsEnabled[i]) continue;
        list.DrawMesh(secondMeshes[i], platform::Matrix4::Identity(), secondPass,
                      &secondMatPropBlks[i]);
    }
    // Puts back the camera's matrices, which the identity ones replaced, for the quad in the
    // scene.
    list.SetViewProjectionMatrices(camera->ViewMatrix(), camera->ProjectionMatrix());
    list.SetRenderTarget(platform::RenderTargetId::CameraTarget());
    list.SetGlobalTexture(lastMainId, tempId);
    // Alpha goes to the final draw only, so it fades the composed picture as a whole and not each
    // layer.
    lastMatPropBlk.SetFloat(alphaId, alpha);
    list.DrawMesh(lastMesh, Owner()->WorldMatrix(), lastPass, &lastMatPropBlk);
    // Unsets the global texture before the target behind it is released.
    list.SetGlobalTexture(lastMainId, platform::RenderTargetId());
    list.ReleaseTemporaryRT(tempId);
    camera->AddCommandList(platform::CameraEvent::AfterForwardAlpha, comBuf);
    // Remembered so that the next Detach finds the right camera.
    attachedTo = camera;
}

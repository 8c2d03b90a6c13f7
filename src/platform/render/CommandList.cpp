/*
 * Records drawing commands into slots and plays them back later against a camera's target. Each
 * recording method takes a slot and fills in what its command reads; surfaces are looked up only
 * in Execute, which walks the used slots in order and can run the same recording again until
 * Clear. While running it carries the current target, viewport and view-projection, and opens a
 * batcher pass only when a clear or a mesh needs one. Pending draws are flushed before a copy, a
 * change of target or a change of global texture.
 */
#include "platform/render/CommandList.h"

#include "platform/core/Log.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace platform {

RenderTargetId::RenderTargetId(std::string_view temporaryName)
    : kind_(Kind::Temporary), id_(Shader::PropertyToID(temporaryName)) {}

CommandList::Command& CommandList::Slot(Op op) {
    // Slots past used_ are left over from an earlier recording, already reset by Clear. Only op is
    // set here; the other fields hold their defaults.
    if (used_ == commands_.size()) commands_.emplace_back();
    Command& c = commands_[used_++];
    c.op = op;
    return c;
}

void CommandList::Clear() {
    // The slots stay, with their block storage, so that a list recorded again every frame
    // allocates nothing once warm; what they held is let go now.
    for (size_t i = 0; i < used_; ++i) {
        // A field added to Command has to be reset here too: DrawMesh without a block, for
        // instance, leaves hasBlock alone and relies on it being false.
        Command& c = commands_[i];
        c.a = {};
        c.b = {};
        c.id = c.width = c.height = 0;
        c.filter = FilterMode::Bilinear;
        c.material.reset();
        c.mesh.reset();
        c.scale = {1, 1};
        c.offset = {0, 0};
        c.color = {};
        c.matrix = c.matrix2 = Matrix4{};
        c.block.Clear();
        c.hasBlock = false;
    }
    used_ = 0;
}

// Sizes are kept as given, because the viewport they may depend on is known only in Execute.
void CommandList::GetTemporaryRT(int nameId, int width, int height, FilterMode filter) {
    Command& c = Slot(Op::GetTemp);
    c.id = nameId;
    c.width = width;
    c.height = height;
    c.filter = filter;
}

void CommandList::ReleaseTemporaryRT(int nameId) {
    Command& c = Slot(Op::ReleaseTemp);
    c.id = nameId;
}

void CommandList::Blit(RenderTargetId source, RenderTargetId destination,
                       std::shared_ptr<Material> material) {
    Blit(std::move(source), std::move(destination), std::move(material), {1, 1}, {0, 0});
}

void CommandList::Blit(RenderTargetId source, RenderTargetId destination, Vector2 scale,
                       Vector2 offset) {
    Blit(std::move(source), std::move(destination), nullptr, scale, offset);
}

void CommandList::Blit(RenderTargetId source, RenderTargetId destination,
                       std::shared_ptr<Material> material, Vector2 scale, Vector2 offset) {
    Command& c = Slot(Op::Blit);
    c.a = std::move(source);
    c.b = std::move(destination);
    c.material = std::move(material);
    c.scale = scale;
    c.offset = offset;
}

void CommandList::SetRenderTarget(RenderTargetId target) {
    Command& c = Slot(Op::SetTarget);
    c.a = std::move(target);
}

void CommandList::ClearRenderTarget(const Color& color) {
    Command& c = Slot(Op::ClearTarget);
    c.color = color;
}

// Applies to the draws after it until the list ends or sets others; a change of target keeps it.
void CommandList::SetViewProjectionMatrices(const Matrix4& view, const Matrix4& projection) {
    Command& c = Slot(Op::SetMatrices);
    c.matrix = view;
    c.matrix2 = projection;
}

void CommandList::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4& matrix,
                           std::shared_ptr<Material> material, const MaterialPropertyBlock* block) {
    Command& c = Slot(Op::DrawMesh);
    c.mesh = std::move(mesh);
    c.matrix = matrix;
    c.material = std::move(material);
    if (block) {
        // The block is copied, so the caller may reuse its own at once, while the mesh is shared
        // and drawn as it is when the list runs.
        c.block = *block;
        c.hasBlock = true;
    }
}

void CommandList::SetGlobalTexture(int nameId, RenderTargetId texture) {
    Command& c = Slot(Op::SetGlobal);
    c.id = nameId;
    c.a = std::move(texture);
}

void CommandList::Execute(const Context& context) const {
    struct Temp {
        int id;
        std::shared_ptr<RenderTarget> target;
    };
    // Reused across frames so that running a list allocates nothing once warm.
    static std::vector<Temp> temps;
    // A list run from within another adds its temporaries above this mark, and so neither finds
    // the outer run's by id nor releases them.
    const size_t tempBase = temps.size();

    // The latest temporary this run bound to the id, or nullptr.
    auto findTemp = [&](int id) -> Temp* {
        for (size_t i = temps.size(); i-- > tempBase;) {
            if (temps[i].id == id) return &temps[i];
        }
        return nullptr;
    };
    // The surface as something to draw into (nullptr: the screen); valid is false when the id
    // names nothing.
    auto asTarget = [&](const RenderTargetId& id, bool& valid) -> RenderTarget* {
        // The flag is separate because nullptr is also a proper answer, the screen.
        valid = true;
        switch (id.GetKind()) {
            case RenderTargetId::Kind::CameraTarget:
                return context.cameraTarget;
            case RenderTargetId::Kind::Temporary: {
                const Temp* t = findTemp(id.Id());
                valid = t != nullptr;
                return t ? t->target.get() : nullptr;
            }
            case RenderTargetId::Kind::Texture: {
                auto* rt = id.GetTexture() && id.GetTexture()->IsRenderTarget()
                               ? static_cast<RenderTarget*>(id.GetTexture().get())
                               : nullptr;
                valid = rt != nullptr;
                return rt;
            }
            default:
                valid = false;
                return nullptr;
        }
    };
    auto asSource = [&](const RenderTargetId& id) -> std::shared_ptr<Texture> {
        switch (id.GetKind()) {
            case RenderTargetId::Kind::CameraTarget:
                if (!context.cameraTarget) return nullptr;
                // All entries are searched, an outer run's too, so a camera target that is itself
                // a temporary comes back with shared ownership.
                for (const Temp& t : temps) {
                    if (t.target.get() == context.cameraTarget) return t.target;
                }
                // The camera's own target is kept alive by the camera.
                return std::shared_ptr<Texture>(std::shared_ptr<Texture>{}, context.cameraTarget);
            case RenderTargetId::Kind::Temporary: {
                const Temp* t = findTemp(id.Id());
                return t ? t->target : nullptr;
            }
            case RenderTargetId::Kind::Texture:
                return id.GetTexture();
            default:
                return nullptr;
        }
    };

    DrawBatcher& batcher = DrawBatcher::Instance();
    RenderTarget* drawTarget = context.cameraTarget;
    RectInt drawViewport = context.cameraViewport;
    Matrix4 viewProjection = context.cameraViewProjection;
    bool passOpen = false;
    auto openPass = [&] {
        // Opening late means that a list of copies alone starts no pass, and several settings
        // before a draw cost only one.
        if (!passOpen) {
            batcher.BeginPass(drawTarget, drawViewport, viewProjection);
            passOpen = true;
        }
    };

    for (size_t i = 0; i < used_; ++i) {
        const Command& c = commands_[i];
        switch (c.op) {
            case Op::GetTemp: {
                // Zero means the viewport's size and a negative number divides it: on a 1280 x 720
                // viewport, -2 by -2 gives 640 x 360.
                const int w = c.width > 0
                                  ? c.width
                                  : context.cameraViewport.width / (c.width == 0 ? 1 : -c.width);
                const int h = c.height > 0
                                  ? c.height
                                  : context.cameraViewport.height / (c.height == 0 ? 1 : -c.height);
                temps.push_back({c.id, RenderTarget::GetTemporary(w, h, c.filter)});
                break;
            }
            case Op::ReleaseTemp:
                // Only the latest binding goes, so an earlier temporary with the same id can be
                // found again. An unknown id is ignored.
                if (Temp* t = findTemp(c.id)) {
                    RenderTarget::ReleaseTemporary(t->target);
                    temps.erase(temps.begin() + (t - temps.data()));
                }
                break;
            case Op::Blit: {
                batcher.Flush();
                // The copy draws outside this pass, so the next draw has to open one again.
                passOpen = false;
                bool valid = false;
                RenderTarget* dst = asTarget(c.b, valid);
                auto src = asSource(c.a);
                // A source of kind None is allowed and passes a null texture; a source that names
                // something but yields nothing skips the copy.
                if (!valid || (!src && c.a.GetKind() != RenderTargetId::Kind::None)) {
                    Log::Warning("Command list " + name_ + ": a copy names no surface");
                    break;
                }
                Graphics::Blit(src, dst, c.material.get(), c.scale, c.offset);
                break;
            }
            case Op::SetTarget: {
                bool valid = false;
                RenderTarget* t = asTarget(c.a, valid);
                // An id that names nothing leaves the old target in place.
                if (!valid) break;
                batcher.Flush();
                drawTarget = t;
                // A texture is drawn into over its whole area, the screen only within the camera's
                // viewport.
                drawViewport = t ? RectInt{0, 0, t->Width(), t->Height()} : context.cameraViewport;
                passOpen = false;
                break;
            }
            case Op::ClearTarget:
                openPass();
                batcher.Clear(c.color);
                break;
            case Op::SetMatrices:
                viewProjection = c.matrix2 * c.matrix;
                // Without an open pass the new matrix is picked up when the next one opens.
                if (passOpen) batcher.SetViewProjection(viewProjection);
                break;
            case Op::DrawMesh: {
                if (!c.mesh || !c.material || c.mesh->triangles.empty()) break;
                openPass();
                DrawKey key;
                key.material = c.material.get();
                // The key holds plain pointers to what this command keeps, so the command must
                // stay unchanged until the batcher flushes.
                key.block = c.hasBlock ? &c.block : nullptr;
                batcher.AddMesh(key, *c.mesh, c.matrix);
                break;
            }
            case Op::SetGlobal:
                // Draws recorded before the change are drawn with the value they were given.
                batcher.Flush();
                passOpen = false;
                Shader::SetGlobalTexture(
                    c.id, c.a.GetKind() == RenderTargetId::Kind::None ? nullptr : asSource(c.a));
                break;
        }
    }
    // Comes before the temporaries are released, since waiting draws may read from or draw into
    // them, and ends the need for the pointers held in the keys.
    batcher.Flush();
    // Temporaries the list did not release go back to the pool when it ends.
    for (size_t i = tempBase; i < temps.size(); ++i)
        RenderTarget::ReleaseTemporary(temps[i].target);
    temps.resize(tempBase);
}

}  // namespace platform

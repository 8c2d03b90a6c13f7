/*
 * Turns a camera's settings into a viewport and matrices, and draws its frame with them. Render
 * opens a batcher pass, clears, lets RenderSystem draw the visible drawables, then runs command
 * lists, image effects, the later command lists and post-render callbacks in that order. With
 * effects the scene first goes to a temporary target, and the last effect writes to the real one.
 * Enabling a camera enters it in RenderSystem's list, which Main searches, and disabling takes it
 * out.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <utility>

#include "platform/assets/Binder.h"
#include "platform/core/FastCast.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/render/CommandList.h"
#include "platform/render/DrawBatcher.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"

namespace platform {
namespace {

// The camera's placement without its scale, which a camera ignores.
Matrix4 CameraPose(const SceneObject& o) {
    // Angles are added up the parent chain: 10 about z under a parent at 20 gives 30. Scale stays
    // one, so a scaled parent does not zoom the view.
    Vector3 e = o.LocalEulerAngles();
    for (const SceneObject* a = o.Parent(); a; a = a->Parent())
        e += a->LocalEulerAngles();
    return Matrix4::TRS(o.Position(), e, Vector3::One());
}

}  // namespace

int Camera::PixelWidth() const {
    return PixelRect().width;
}
int Camera::PixelHeight() const {
    return PixelRect().height;
}

RectInt Camera::PixelRect() const {
    const int tw = target_ ? target_->Width() : Screen::Width();
    const int th = target_ ? target_->Height() : Screen::Height();
    const int x = static_cast<int>(rect_.x * tw + 0.5f), y = static_cast<int>(rect_.y * th + 0.5f);
    // Adding 0.5 before the cast rounds to the nearest pixel: a quarter of 1366 is 341.5 and
    // becomes 342.
    const int w = static_cast<int>(rect_.width * tw + 0.5f),
              h = static_cast<int>(rect_.height * th + 0.5f);
    // At least one pixel each way, so Aspect and the point conversions do not divide by a zero
    // size.
    return {x, y, std::max(w, 1), std::max(h, 1)};
}

float Camera::Aspect() const {
    const RectInt r = PixelRect();
    return static_cast<float>(r.width) / static_cast<float>(r.height);
}

Matrix4 Camera::ViewMatrix() const {
    return CameraPose(*Owner()).InverseAffine();
}

Matrix4 Camera::ProjectionMatrix() const {
    // orthographicSize_ is half the height of the view in world units: 5 on a 1600 x 900 viewport
    // shows 10 units by about 17.8.
    const float h = orthographicSize_, w = orthographicSize_ * Aspect();
    return Matrix4::Ortho(-w, w, -h, h, -100000, 100000);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const RectInt r = PixelRect();
    // Maps the viewport to -1..1, so its centre is 0; WorldToScreenPoint undoes these steps in
    // reverse.
    const float nx = (screen.x - r.x) / r.width * 2 - 1;
    const float ny = (screen.y - r.y) / r.height * 2 - 1;
    const Vector3 view{nx * orthographicSize_ * Aspect(), ny * orthographicSize_, screen.z};
    return CameraPose(*Owner()).MultiplyPoint(view);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const RectInt r = PixelRect();
    const Vector3 view = ViewMatrix().MultiplyPoint(world);
    const float nx = view.x / (orthographicSize_ * Aspect()), ny = view.y / orthographicSize_;
    return {r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height, view.z};
}

void Camera::AddCommandList(CameraEvent event, std::shared_ptr<CommandList> list) {
    if (list) commandLists_[static_cast<size_t>(event)].push_back(std::move(list));
}

void Camera::RemoveCommandList(CameraEvent event, const std::shared_ptr<CommandList>& list) {
    // Takes out each entry equal to the list, so one attached twice is gone after one call.
    std::erase(commandLists_[static_cast<size_t>(event)], list);
}

void Camera::RemoveCommandLists(CameraEvent event) {
    commandLists_[static_cast<size_t>(event)].clear();
}

std::vector<std::shared_ptr<CommandList>> Camera::GetCommandLists(CameraEvent event) const {
    return commandLists_[static_cast<size_t>(event)];
}

int Camera::AddPostRender(std::function<void(Camera&)> callback) {
    // Ids count up from 1 and are not reused after removal, so a stale id removes nothing.
    postRender_.push_back({nextPostRender_, std::move(callback)});
    return nextPostRender_++;
}

void Camera::RemovePostRender(int id) {
    std::erase_if(postRender_, [id](const PostRender& p) { return p.id == id; });
}

void Camera::RunCommandLists(CameraEvent event, RenderTarget* cameraTarget, RectInt viewport) {
    auto& lists = commandLists_[static_cast<size_t>(event)];
    if (lists.empty()) return;
    CommandList::Context ctx{cameraTarget, viewport, ViewProjection()};
    // A list may detach lists while it runs; index, and stop at the current end.
    for (size_t i = 0; i < lists.size(); ++i) {
        // This reference keeps the list alive if it detaches itself while running.
        std::shared_ptr<CommandList> keep = lists[i];
        keep->Execute(ctx);
    }
}

int Camera::ActiveEffectCount() const {
    int n = 0;
    for (const auto& c : Owner()->Components()) {
        auto* e = FastCast::To<ImageEffect>(c.get());
        if (e && e->IsActiveAndEnabled()) ++n;
    }
    return n;
}

bool Camera::DrawsOnlyDrawables() const {
    return commandLists_[0].empty() && commandLists_[1].empty() && postRender_.empty() &&
           ActiveEffectCount() == 0;
}

void Camera::Render() {
    // Taken and reset before the early return, so a skipped frame also uses up its override.
    const FrameOverride thisFrame = std::exchange(nextFrame_, FrameOverride::None);
    if (thisFrame == FrameOverride::Skip) return;
    DrawBatcher& batcher = DrawBatcher::Instance();
    RenderTarget* finalTarget = thisFrame == FrameOverride::ToScreen ? nullptr : target_.get();
    const RectInt viewport = PixelRect();
    const Matrix4 viewProjection = ViewProjection();

    const int effectCount = ActiveEffectCount();
    std::shared_ptr<RenderTarget> image;
    RenderTarget* drawTarget = finalTarget;
    RectInt drawViewport = viewport;
    if (effectCount > 0) {
        // The temporary is only as large as the viewport, so drawing into it starts at 0, 0.
        image = RenderTarget::GetTemporary(viewport.width, viewport.height);
        drawTarget = image.get();
        drawViewport = {0, 0, viewport.width, viewport.height};
    }

    batcher.BeginPass(drawTarget, drawViewport, viewProjection);
    if (clearFlags_ == CameraClearFlags::SolidColor) batcher.Clear(backgroundColor_);
    RenderContext ctx{batcher, this, drawViewport.width, drawViewport.height};
    RenderSystem::DrawVisible(*this, ctx);
    // Pending draws must land before the command lists, which open passes of their own.
    batcher.Flush();
    RunCommandLists(CameraEvent::AfterForwardAlpha, drawTarget, drawViewport);

    if (effectCount > 0) {
        std::shared_ptr<RenderTarget> source = image;
        int remaining = effectCount;
        for (size_t i = 0; i < Owner()->Components().size() && remaining > 0; ++i) {
            auto* e = FastCast::To<ImageEffect>(Owner()->Components()[i].get());
            if (!e || !e->IsActiveAndEnabled()) continue;
            // With three effects the chain is image, first temporary, second temporary,
            // finalTarget. Each source is released once read, and the last turn makes no new one.
            --remaining;
            std::shared_ptr<RenderTarget> next =
                remaining > 0 ? RenderTarget::GetTemporary(viewport.width, viewport.height)
                              : nullptr;
            e->OnRenderImage(*source, remaining > 0 ? next.get() : finalTarget);
            RenderTarget::ReleaseTemporary(source);
            source = next;
        }
    }
    RunCommandLists(CameraEvent::AfterEverything, finalTarget, viewport);
    if (!postRender_.empty()) {
        // Effects and command lists may have left another target bound, so the pass is opened
        // again.
        batcher.BeginPass(finalTarget, viewport, viewProjection);
        for (size_t i = 0; i < postRender_.size(); ++i)
            postRender_[i].fn(*this);
        batcher.Flush();
    }
    Graphics::CurrentFrame().cameras++;
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : RenderSystem::Cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->isMain_) return c;
        if (!first) first = c;
    }
    // This is nullptr when no camera is enabled.
    return first;
}

const std::vector<Camera*>& Camera::AllCameras() {
    return RenderSystem::Cameras();
}

void Camera::OnEnable() {
    RenderSystem::AddCamera(this);
}

void Camera::OnDisable() {
    // Otherwise an override set before disabling would apply to the first frame after enabling
    // again.
    nextFrame_ = FrameOverride::None;
    RenderSystem::RemoveCamera(this);
}

// The target, command lists and callbacks are not bound here, so code has to set them.
void Camera::Bind(Binder& b) {
    b.Value("orthographicSize", orthographicSize_);
    b.Value("clearFlags", clearFlags_);
    b.Value("backgroundColor", backgroundColor_);
    b.Value("cullingMask", cullingMask_);
    b.Value("depth", depth_);
    b.Value("rect", rect_);
    b.Value("main", isMain_);
}

}  // namespace platform

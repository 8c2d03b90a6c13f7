#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class Binder;
class CommandList;
class DrawBatcher;
class RenderTarget;

// Points in a camera's frame at which attached command lists run.
enum class CameraEvent {
    AfterForwardAlpha,  // after the camera's own drawables, before image effects
    AfterEverything,    // the last thing the camera does, after image effects
};

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera looking along +z. It draws, in its depth order among the cameras, every
// drawable whose layer is in its culling mask into its target render target (or the screen),
// then runs the command lists attached after its drawables, its image effects (components on
// its object derived from ImageEffect) and the command lists attached after everything.
class Camera : public Component {
public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    // Bit n: layer n is drawn. All layers by default.
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // Cameras render in increasing depth.
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Normalised viewport within the target.
    const Rect& ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& r) { rect_ = r; }
    // nullptr: the screen.
    const std::shared_ptr<RenderTarget>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }
    bool IsMainCamera() const { return isMain_; }
    void SetMainCamera(bool main) { isMain_ = main; }

    // Size of the drawn area in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    RectInt PixelRect() const;
    float Aspect() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    // Pixel (origin bottom left of the target) to world, at the camera's z plus screen.z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // Command lists; attaching the same list twice runs it twice.
    void AddCommandList(CameraEvent event, std::shared_ptr<CommandList> list);
    void RemoveCommandList(CameraEvent event, const std::shared_ptr<CommandList>& list);
    void RemoveCommandLists(CameraEvent event);
    std::vector<std::shared_ptr<CommandList>> GetCommandLists(CameraEvent event) const;
    // Called after the camera's frame with the target still bound (debug drawing).
    int AddPostRender(std::function<void(Camera&)> callback);
    void RemovePostRender(int id);

    // Renders the camera now (the render system calls it once per frame).
    void Render();

    // For the coming frame only, set before it renders (in the layout phase): the camera draws
    // nothing, or draws onto the screen instead of its target texture (whose size must then be
    // the screen's). Rendering the frame, or disabling the camera, drops it.
    enum class FrameOverride { None, Skip, ToScreen };
    void OverrideNextFrame(FrameOverride o) { nextFrame_ = o; }
    FrameOverride NextFrameOverride() const { return nextFrame_; }
    // Whether a frame of the camera is its drawables alone: no active image effect, no command
    // list and no post-render callback.
    bool DrawsOnlyDrawables() const;

    // The enabled camera marked main, or else the first enabled camera.
    static Camera* Main();
    static const std::vector<Camera*>& AllCameras();

    void Bind(Binder& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunCommandLists(CameraEvent event, RenderTarget* cameraTarget, RectInt viewport);
    // The image effects on the camera's object that are active and enabled.
    int ActiveEffectCount() const;

    float orthographicSize_ = 5.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_ = Color::Black();
    int cullingMask_ = -1;
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
    bool isMain_ = false;
    FrameOverride nextFrame_ = FrameOverride::None;
    std::shared_ptr<RenderTarget> target_;
    std::array<std::vector<std::shared_ptr<CommandList>>, 2> commandLists_;  // by CameraEvent
    struct PostRender {
        int id;
        std::function<void(Camera&)> fn;
    };
    std::vector<PostRender> postRender_;
    int nextPostRender_ = 1;
};

}  // namespace platform

ADV_ENUM_NAMES(platform::CameraClearFlags, {"SolidColor", platform::CameraClearFlags::SolidColor},
               {"Nothing", platform::CameraClearFlags::Nothing})

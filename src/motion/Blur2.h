#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Camera;
class CommandList;
class Material;
class RenderTarget;
}  // namespace platform

// Blurs what the story cameras have drawn into the first render target: behind a close-up item
// (after the story camera) or behind the backlog (after the story-interface camera). Each list
// copies the target down to half size, runs the horizontal and vertical passes twice and copies
// the result back through its own final material.
class Blur2 final : public platform::Component {
public:
    void Bind(platform::Binder& b);

    // Builds both lists for `first` (called when the interpreter receives its targets).
    void Setup();
    // Attach the story-camera list as the camera's last step / take it off again.
    void EnableAtMain();
    void DisableAtMain();
    // The same for the story-interface camera.
    void EnableAtAdvUi();
    void DisableAtAdvUi();

    std::shared_ptr<platform::Material> blurH;
    std::shared_ptr<platform::Material> blurV;
    std::shared_ptr<platform::Material> simple;
    std::shared_ptr<platform::Material> simple2;
    platform::Ref<platform::Camera> mainCam;
    platform::Ref<platform::Camera> advUiCam;
    std::shared_ptr<platform::RenderTarget> first;
    std::shared_ptr<platform::RenderTarget> second;
    std::shared_ptr<platform::CommandList> mainCom;
    std::shared_ptr<platform::CommandList> advUiCom;

    // The blur list for the target, ending with a copy back through `final`.
    static std::shared_ptr<platform::CommandList> MakeBlurList(
        const std::shared_ptr<platform::RenderTarget>& target,
        const std::shared_ptr<platform::Material>& blurH,
        const std::shared_ptr<platform::Material>& blurV,
        const std::shared_ptr<platform::Material>& final);
};

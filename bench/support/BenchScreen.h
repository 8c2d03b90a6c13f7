#pragma once

#include <memory>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// The 1280x720 screen a frame benchmark draws: a camera as the story's, and the interface's
// canvas in its screen space.
class BenchScreen {
public:
    // A camera object named `name`, ten units before the picture plane and 720 rows high,
    // drawing into `target` (by default a new 1280x720 render target).
    static platform::Camera* CreateCamera(const char* name = "Camera",
                                          std::shared_ptr<platform::RenderTarget> target =
                                              platform::RenderTarget::Create(1280, 720)) {
        platform::SceneObject* object = platform::SceneObject::Create(name);
        object->SetLocalPosition({0, 0, -10});
        auto* camera = object->AddComponent<platform::Camera>();
        camera->SetOrthographicSize(360);
        camera->SetTargetTexture(std::move(target));
        return camera;
    }

    // The object "Canvas", a root canvas laid out over what `camera` sees.
    static platform::SceneObject* CreateCanvas(platform::Camera* camera) {
        platform::SceneObject* object = platform::SceneObject::Create("Canvas");
        platform::RectTransform::Ensure(object);
        auto* canvas = object->AddComponent<platform::Canvas>();
        canvas->SetRenderMode(platform::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        return object;
    }
};

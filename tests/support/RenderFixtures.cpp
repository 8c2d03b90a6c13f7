#include "support/RenderFixtures.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace testsupport {

using namespace platform;

std::shared_ptr<Texture> RenderFixtures::Solid(int width, int height, Color32 c) {
    auto t = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t->SetPixel(x, y, c);
    t->SetFilterMode(FilterMode::Point);
    return t;
}

Camera* RenderFixtures::MakeCamera(int width, int height, Color background) {
    SceneObject* o = SceneObject::Create("Camera");
    o->SetLocalPosition({0, 0, -10});
    auto* camera = o->AddComponent<Camera>();
    camera->SetTargetTexture(RenderTarget::Create(width, height));
    camera->SetOrthographicSize(height / 2.0f);
    camera->SetBackgroundColor(background);
    return camera;
}

SceneObject* RenderFixtures::MakeCanvas(Camera* camera) {
    SceneObject* o = SceneObject::Create("Canvas");
    RectTransform::Ensure(o);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    return o;
}

}  // namespace testsupport

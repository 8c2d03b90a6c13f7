/*
 * Makes textures, cameras and canvases for drawing tests, laid out so that sizes can be counted in
 * pixels. A camera draws into a render target of its own and a canvas is tied to a camera, while
 * DrawTargetQuad goes past scene objects to the device.
 */
#include "support/RenderFixtures.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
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
    // The orthographic size is half the visible height: a target 100 pixels high gets 50 and so
    // shows 100 units.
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

// The caller binds the target and the program beforehand. Blending is left off afterwards.
void RenderFixtures::DrawTargetQuad(RenderDevice& device, Color32 color) {
    BlendState opaque;
    opaque.enabled = false;
    device.SetBlend(opaque);
    const Vertex v[4] = {{{-1, -1, 0}, color, {0, 0}},
                         {{-1, 1, 0}, color, {0, 1}},
                         {{1, 1, 0}, color, {1, 1}},
                         {{1, -1, 0}, color, {1, 0}}};
    // Two triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    const uint32_t i[6] = {0, 1, 2, 2, 3, 0};
    device.UploadGeometry(v, 4, i, 6);
    device.DrawIndexed(0, 6);
}

}  // namespace testsupport

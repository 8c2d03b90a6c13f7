#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Color32.h"

namespace platform {
class Camera;
class RenderDevice;
class SceneObject;
class Texture;
}  // namespace platform

namespace testsupport {

// Small scenes for drawing tests.
class RenderFixtures {
public:
    // A texture of one colour, sampled without filtering.
    static std::shared_ptr<platform::Texture> Solid(int width, int height, platform::Color32 c);
    // A camera at the origin that sees one world unit per pixel of a new width x height target.
    static platform::Camera* MakeCamera(int width, int height,
                                        platform::Color background = platform::Color::Black());
    // A canvas drawn by the camera, one interface unit per pixel.
    static platform::SceneObject* MakeCanvas(platform::Camera* camera);
    // One opaque quad over the whole of the bound target, straight through the device's calls
    // with its program in use: vertices of `color`, texture coordinates from 0 to 1.
    static void DrawTargetQuad(platform::RenderDevice& device, platform::Color32 color);
};

}  // namespace testsupport

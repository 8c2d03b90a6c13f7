#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {

class Camera;

// Filled rectangles and lines in the pixels of a camera's surface (origin bottom left), drawn
// with vertex colours and alpha blending. Call it from a camera's post-render callback:
//
//   camera->AddPostRender([](Camera& cam) {
//       ImmediateDraw::Begin(cam);
//       ImmediateDraw::FillRect({10, 10, 200, 20}, {0, 0, 0, 0.5f});
//       ImmediateDraw::Line({10, 10}, {210, 30}, 2, Color::White());
//   });
class ImmediateDraw {
public:
    // Switches the current pass to the camera's pixels.
    static void Begin(const Camera& camera);
    static void FillRect(const Rect& pixels, const Color& color);
    static void Line(Vector2 from, Vector2 to, float width, const Color& color);
};

}  // namespace platform

#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Color32.h"

namespace platform {

// The one vertex layout of every mesh the renderer draws: position, colour and one texture
// coordinate. Shaders read them as in_Position, in_Color and in_TexCoord.
struct Vertex {
    Vector3 position;
    Color32 color = Color32::White();
    Vector2 uv;
};
static_assert(sizeof(Vertex) == 24, "vertices are uploaded as they are");

}  // namespace platform

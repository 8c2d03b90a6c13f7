#pragma once

#include <memory>

namespace platform {

class Material;

// The materials drawers use when they are given none, one shared instance each, made from the
// shader assets "UI/Default", "Sprites/Default", "Hidden/BlitCopy" and "Hidden/VertexColor".
// nullptr (logged once) when the shader file is missing.
class DefaultMaterials {
public:
    static Material* Ui();
    static Material* Sprite();
    // Copies without blending (Graphics::Blit without a material).
    static Material* Copy();
    // Vertex colour only, alpha-blended (debug drawing).
    static Material* VertexColor();
    // Forgets them (after the shader folder changed).
    static void Reset();
};

}  // namespace platform

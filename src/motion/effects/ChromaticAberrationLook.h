#pragma once

namespace platform {
class Binder;
class Material;
}  // namespace platform

// The fields of the chromatic-aberration material: how far the colours split, and the mask that
// keeps the middle of the picture clear.
class ChromaticAberrationLook {
public:
    float size = 0.01f;
    bool onMask = true;
    float maskBlur = 10;
    float maskSize = 1;

protected:
    void BindLook(platform::Binder& b);
    void WriteLook(platform::Material& material) const;
};

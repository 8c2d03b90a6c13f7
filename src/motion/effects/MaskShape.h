#pragma once

#include <limits>

#include "platform/math/Color.h"

namespace platform {
class AnimatedFields;
class Binder;
class Material;
}  // namespace platform

// The shape fields of the lens and eyelid masks: a rounded rectangle with a soft edge, placed
// over the image, in a colour. Clips animate the fields; the mask components write them into
// their material every frame after all updates.
class MaskShape {
public:
    float blur;        // 0.001..10
    float squareness;  // 0..10
    float width;
    float height;
    float posX;  // -1..1
    float poxY;  // -1..1
    platform::Color color = platform::Color::Black();

protected:
    struct Defaults {
        float blur, squareness, width, height, posX, poxY;
    };
    explicit MaskShape(const Defaults& d);

    void BindShape(platform::Binder& b);
    void BindShapeAnimated(platform::AnimatedFields& f);
    // Writes the fields into the material, the width and height as at least minimumSize.
    void WriteShape(platform::Material& material,
                    float minimumSize = -std::numeric_limits<float>::infinity()) const;
};

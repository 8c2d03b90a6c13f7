#pragma once

#include <memory>

#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Image;
class Material;
}  // namespace platform

// Fades its image out once, when it starts: "_Range" runs from `count` (1) down to 0 over
// `frame` frames, in the direction of `Type` (a shader keyword of the same name).
class GradationShader : public platform::Component {
public:
    enum class Direction { NONE = 0, LEFT = 1, RIGHT = 2 };

    platform::Image* image = nullptr;
    int frame = 60;
    float blur = 10;
    float count = 1;
    Direction Type = Direction::NONE;

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void Bind(platform::Binder& b);

protected:
    void Start() override;

private:
    platform::Routine Fade();

    std::shared_ptr<platform::Material> material;
};

ADV_ENUM_NAMES(GradationShader::Direction, {"NONE", GradationShader::Direction::NONE},
               {"LEFT", GradationShader::Direction::LEFT},
               {"RIGHT", GradationShader::Direction::RIGHT})

#pragma once

#include "motion/AlphaTarget.h"
#include "platform/core/Ref.h"

namespace platform {
class Graphic;
}

// Lets a fade drive an interface image or text: its colour's alpha and its enabled flag.
class GraphicAlphaTarget final : public AlphaTarget {
public:
    explicit GraphicAlphaTarget(platform::Graphic* graphic);

    Kind GetKind() const override;
    bool Alive() const override { return static_cast<bool>(graphic); }
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;
    bool GetEnabled() const override;
    void SetEnabled(bool enabled) override;
    void ClearSprite() override;

private:
    platform::Ref<platform::Graphic> graphic;
};

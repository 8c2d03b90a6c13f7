#pragma once

#include <memory>

#include "motion/AlphaTarget.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

// A fade's view of a sprite renderer: its colour's alpha, its enabled flag and its sprite.
class SpriteRendererAlphaTarget final : public AlphaTarget {
public:
    explicit SpriteRendererAlphaTarget(platform::SpriteRenderer* renderer) : renderer(renderer) {}
    static std::unique_ptr<AlphaTarget> Make(platform::SpriteRenderer* renderer) {
        return std::make_unique<SpriteRendererAlphaTarget>(renderer);
    }

    Kind GetKind() const override { return Kind::SpriteRenderer; }
    bool Alive() const override { return renderer.Get() != nullptr; }
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;
    bool GetEnabled() const override;
    void SetEnabled(bool enabled) override;
    void ClearSprite() override;

private:
    platform::Ref<platform::SpriteRenderer> renderer;
};

#pragma once

#include <memory>

#include "motion/AlphaTarget.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// A fade's view of an interface image: its colour's alpha, its enabled flag and its sprite.
class ImageAlphaTarget final : public AlphaTarget {
public:
    explicit ImageAlphaTarget(platform::Image* image) : image(image) {}
    static std::unique_ptr<AlphaTarget> Make(platform::Image* image) {
        return std::make_unique<ImageAlphaTarget>(image);
    }

    Kind GetKind() const override { return Kind::Image; }
    bool Alive() const override { return image.Get() != nullptr; }
    float GetAlpha() const override;
    void SetAlpha(float alpha) override;
    bool GetEnabled() const override;
    void SetEnabled(bool enabled) override;
    void ClearSprite() override;

private:
    platform::Ref<platform::Image> image;
};

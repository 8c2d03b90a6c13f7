#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace platform {
class Binder;
class RenderTarget;
}  // namespace platform

// Takes the picture of the story screen that becomes a save slot's thumbnail. One instance is
// kept across scene loads; a second one removes its own object when it wakes. This part holds
// the thumbnail's size and the 16:9 crop; the copy of the story's render target into the
// thumbnail target belongs to the renderer.
class SaveDataScreenShot : public platform::Component {
public:
    // Declared for the authored thumbnail size (a quarter of the 1280x720 design).
    static constexpr float thumbScale = 0.25f;

    // A texture-coordinate scale and offset that show the middle 16:9 part of the picture.
    struct Crop {
        platform::Vector2 scale;
        platform::Vector2 offset;
    };

    static inline SaveDataScreenShot* instance = nullptr;

    void Bind(platform::Binder& b);

    // Size of the thumbnail target (authored in the scene).
    int thumbnailWidth = 320;
    int thumbnailHeight = 180;

    // The render target the story screen is drawn into; nothing keeps the one already set.
    static void SetFirstTexture(std::shared_ptr<platform::RenderTarget> renderTarget);
    static platform::RenderTarget* First() { return instance ? instance->first.get() : nullptr; }

    std::shared_ptr<platform::RenderTarget> first;

    static int Width() { return instance ? instance->thumbnailWidth : 0; }
    static int Height() { return instance ? instance->thumbnailHeight : 0; }

    // On a screen narrower than 16:9 a band is cut at the top and bottom; on a wider one at the
    // left and right.
    static Crop CropFor(int screenWidth, int screenHeight);

protected:
    void Awake() override;
    void OnDestroy() override;
};

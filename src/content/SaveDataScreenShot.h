#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"

namespace platform {
class Binder;
class RenderTarget;
struct RgbImage;
}  // namespace platform

// Takes the picture of the story screen that becomes a save slot's thumbnail. One instance is
// kept across scene loads; a second one removes its own object when it wakes. The component is
// off until TakePicture switches it on; at the end of that frame, after the story screen has
// been drawn, it copies the story's render target into the thumbnail target and switches itself
// off again.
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
    // The thumbnail target, made at the authored size when the component wakes.
    std::shared_ptr<platform::RenderTarget> thumbnail;

    // One copy at the end of this frame, however often it is asked for.
    static void TakePicture();
    // Whether this frame ends with a copy of the story picture (TakePicture was called).
    static bool PicturePending() { return instance && instance->Enabled(); }
    // A new picture of the thumbnail, cut to its middle 16:9 part for the current screen, made
    // through a pooled temporary target. Nothing without a thumbnail.
    static std::shared_ptr<platform::RgbImage> ObtainTexture();
    // Copies made so far (each TakePicture frame counts once).
    int CopyCount() const { return copies; }

    static int Width() { return instance ? instance->thumbnailWidth : 0; }
    static int Height() { return instance ? instance->thumbnailHeight : 0; }

    // On a screen narrower than 16:9 a band is cut at the top and bottom; on a wider one at the
    // left and right.
    static Crop CropFor(int screenWidth, int screenHeight);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CopyAtEndOfFrame();

    platform::World::HookId hook = 0;
    int copies = 0;
};

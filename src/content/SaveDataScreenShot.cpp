/*
 * Keeps a thumbnail-sized copy of the story picture and turns it into an RGB image on request.
 * SetFirstTexture supplies the source once Awake has set the shared instance; TakePicture only
 * raises the enabled flag, and the end-of-frame hook does the copy. ObtainTexture reads whatever
 * the thumbnail target holds at that moment, so a picture asked for in this frame is there only
 * after the hook has run.
 */
#include "content/SaveDataScreenShot.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/io/RgbImage.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"

SaveDataScreenShot::Crop SaveDataScreenShot::CropFor(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    Crop crop{platform::Vector2::One(), platform::Vector2::Zero()};
    // At 1024x768 sy is 576/768 = 0.75 and the offset 0.125, so an eighth goes at the top and at
    // the bottom. At 2560x1080 the other branch gives sx = 1920/2560 = 0.75 and cuts an eighth at
    // each side.
    if (w / h < 1.7777778f) {
        const float sy = (w * 9.0f * 0.0625f) / h;
        crop.scale = {1.0f, sy};
        crop.offset = {0.0f, (1.0f - sy) * 0.5f};
    } else {
        const float sx = (h * 16.0f / 9.0f) / w;
        crop.scale = {sx, 1.0f};
        crop.offset = {(1.0f - sx) * 0.5f, 0.0f};
    }
    return crop;
}

void SaveDataScreenShot::Bind(platform::Binder& b) {
    b.Value("thumbnailWidth", thumbnailWidth);
    b.Value("thumbnailHeight", thumbnailHeight);
}

void SaveDataScreenShot::SetFirstTexture(std::shared_ptr<platform::RenderTarget> renderTarget) {
    if (instance && renderTarget) instance->first = std::move(renderTarget);
}

void SaveDataScreenShot::Awake() {
    if (instance && instance != this) {
        // The duplicate returns before adding a hook, so its hook stays 0 and its OnDestroy leaves
        // the shared instance alone.
        platform::SceneObject::Destroy(Owner());
        return;
    }
    instance = this;
    if (thumbnailWidth > 0 && thumbnailHeight > 0)
        thumbnail = platform::RenderTarget::Create(thumbnailWidth, thumbnailHeight);
    hook = Owner()->GetWorld().AddHook(platform::World::Phase::EndOfFrame,
                                       [this] { CopyAtEndOfFrame(); });
}

void SaveDataScreenShot::OnDestroy() {
    if (hook) Owner()->GetWorld().RemoveHook(hook);
    hook = 0;
    if (instance == this) instance = nullptr;
}

void SaveDataScreenShot::TakePicture() {
    if (instance) instance->SetEnabled(true);
}

void SaveDataScreenShot::CopyAtEndOfFrame() {
    if (!Enabled()) return;
    if (first && thumbnail) {
        platform::Graphics::Blit(first, thumbnail.get());
        ++copies;
    }
    // Switched off even when a target was missing: that request is dropped, not retried in the
    // next frame.
    SetEnabled(false);
}

std::shared_ptr<platform::RgbImage> SaveDataScreenShot::ObtainTexture() {
    if (!instance || !instance->thumbnail) return nullptr;
    const std::shared_ptr<platform::RenderTarget>& thumb = instance->thumbnail;
    const int w = thumb->Width();
    const int h = thumb->Height();
    const Crop crop = CropFor(platform::Screen::Width(), platform::Screen::Height());
    std::shared_ptr<platform::RenderTarget> temp = platform::RenderTarget::GetTemporary(w, h);
    platform::Graphics::Blit(thumb, temp.get(), nullptr, crop.scale, crop.offset);
    const std::vector<uint8_t> rgba = temp->ReadPixels();
    platform::RenderTarget::ReleaseTemporary(temp);
    auto image = std::make_shared<platform::RgbImage>(w, h);
    // Read-back rows run bottom-up; the image's rows run from the top.
    for (int y = 0; y < h; ++y) {
        // With 180 rows, image row 0 comes from source row 179. Source pixels take four bytes and
        // the image's three, so alpha is dropped.
        const uint8_t* src = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;
        uint8_t* dst = image->Pixel(0, y);
        for (int x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return image;
}

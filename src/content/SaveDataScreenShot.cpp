#include "content/SaveDataScreenShot.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderTarget.h"

SaveDataScreenShot::Crop SaveDataScreenShot::CropFor(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    Crop crop{platform::Vector2::One(), platform::Vector2::Zero()};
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
        platform::SceneObject::Destroy(Owner());
        return;
    }
    instance = this;
}

void SaveDataScreenShot::OnDestroy() {
    if (instance == this) instance = nullptr;
}

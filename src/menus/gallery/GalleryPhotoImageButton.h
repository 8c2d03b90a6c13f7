#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class CanvasGroup;
class Image;
}  // namespace platform

// One thumbnail of the gallery grids: its canvas group's alpha is the highlight; `image` shows
// the thumbnail and `soonImage` stands in for it while the still is locked.
class GalleryPhotoImageButton final : public platform::Component {
public:
    static constexpr const char* TemplateName = "GalleryThumbnail";

    void SetAlpha(float alpha);
    float Alpha() const;
    // Shows the picture (unlocked) or the placeholder (locked).
    void SetOpen(bool open);

    void Bind(platform::Binder& b);

    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Image> soonImage;
};

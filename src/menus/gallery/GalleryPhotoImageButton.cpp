/*
 * Sets one thumbnail's highlight alpha and makes either its picture or its placeholder active, the
 * other inactive. Unbound references are skipped, and without a canvas group the alpha reads as 1,
 * fully highlighted.
 */
#include "menus/gallery/GalleryPhotoImageButton.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void GalleryPhotoImageButton::Bind(platform::Binder& b) {
    b.Ref("canvasGroup", canvasGroup);
    b.Ref("image", image);
    b.Ref("soonImage", soonImage);
}

void GalleryPhotoImageButton::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

float GalleryPhotoImageButton::Alpha() const {
    return canvasGroup ? canvasGroup->Alpha() : 1.0f;
}

void GalleryPhotoImageButton::SetOpen(bool open) {
    if (image) image->Owner()->SetActive(open);
    if (soonImage) soonImage->Owner()->SetActive(!open);
}

/*
 * Shows the sprite whose index a clip sets, and can fit the image to that sprite's native size.
 * Awake decides once whether the part can work, and LateUpdate relies on that decision before it
 * touches the image.
 */
#include "motion/setpieces/ImageSelectControllerForScope.h"

#include "motion/setpieces/MissingReference.h"
#include "platform/assets/Binder.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void ImageSelectControllerForScope::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("imageType", imageType);
    b.Value("spriteChangeFlag", spriteChangeFlag);
    b.Value("spriteNumber", spriteNumber);
    b.Value("spriteSetNativeSize", spriteSetNativeSize);
}

void ImageSelectControllerForScope::BindAnimated(platform::AnimatedFields& f) {
    f.Bool("spriteChangeFlag", spriteChangeFlag);
    f.Int("spriteNumber", spriteNumber);
    f.Bool("spriteSetNativeSize", spriteSetNativeSize);
}

void ImageSelectControllerForScope::Awake() {
    // Both the image and a non-empty list must be there at this point; setting them later does not
    // make the part ready.
    ready = image && !imageType.empty();
    if (!ready) MissingReference::Report(MissingReference::Attach);
}

void ImageSelectControllerForScope::LateUpdate() {
    if (!ready || !spriteChangeFlag) return;
    // An index outside the list leaves the sprite as it is.
    if (spriteNumber < 0 || static_cast<size_t>(spriteNumber) >= imageType.size()) return;
    // With four sprites, 0 to 3 get here; for -1 or 4 the return above skips the resizing as well.
    const auto& sprite = imageType[static_cast<size_t>(spriteNumber)];
    if (image->GetSprite() != sprite) image->SetSprite(sprite);
    // Runs even when the sprite did not change, so switching this flag on later still takes
    // effect.
    if (spriteSetNativeSize) image->SetNativeSize();
}

/*
 * Writes an animatable position and scale to the object that holds the bound rectangle. Awake
 * reports a missing rectangle but does not look for one on its own object, and LateUpdate then
 * does nothing.
 */
#include "motion/setpieces/ImageControllerForScope.h"

#include "motion/setpieces/MissingReference.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void ImageControllerForScope::Bind(platform::Binder& b) {
    b.OptionalRef("rect", rect);
    b.Value("imagePositionX", imagePositionX);
    b.Value("imagePositionY", imagePositionY);
    b.Value("imageScale", imageScale);
}

void ImageControllerForScope::BindAnimated(platform::AnimatedFields& f) {
    f.Float("imagePositionX", imagePositionX);
    f.Float("imagePositionY", imagePositionY);
    f.Float("imageScale", imageScale);
}

void ImageControllerForScope::Awake() {
    if (!rect) MissingReference::Report(MissingReference::Attach);
}

void ImageControllerForScope::LateUpdate() {
    if (!rect) return;
    // Both writes go to the rectangle's object, which need not be the one this part sits on.
    rect->Owner()->SetLocalPosition({imagePositionX, imagePositionY, 0});
    // One factor for x and y keeps the picture's proportions.
    rect->Owner()->SetLocalScale({imageScale, imageScale, 0});
}

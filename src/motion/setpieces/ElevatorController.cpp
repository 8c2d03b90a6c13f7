/*
 * Applies animatable settings to a door leaf each frame: its sprite, its width and its x position.
 * Awake fills in the object's own rectangle and image where none was bound. Each value is compared
 * with the current one first, so a frame without a change sets nothing.
 */
#include "motion/setpieces/ElevatorController.h"

#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ElevatorController::Bind(platform::Binder& b) {
    b.OptionalRef("rect", rect);
    b.OptionalRef("texImage", texImage);
    b.Value("sprites", sprites);
    b.Value("spriteChangeFlag", spriteChangeFlag);
    b.Value("spriteNumber", spriteNumber);
    b.Value("width", width);
    b.Value("posX", posX);
    b.Value("blur", blur);
    b.Value("rangeX", rangeX);
    b.Value("rangeY", rangeY);
}

void ElevatorController::BindAnimated(platform::AnimatedFields& f) {
    f.Bool("spriteChangeFlag", spriteChangeFlag);
    f.Int("spriteNumber", spriteNumber);
    f.Float("width", width);
    f.Float("posX", posX);
}

void ElevatorController::Awake() {
    if (!rect) rect = platform::RectTransform::Of(Owner());
    if (!texImage) texImage = Owner()->GetComponent<platform::Image>();
}

void ElevatorController::LateUpdate() {
    // An index outside the list leaves the sprite as it is.
    if (spriteChangeFlag && texImage && spriteNumber >= 0 &&
        static_cast<size_t>(spriteNumber) < sprites.size()) {
        // With three sprites, 0 to 2 get here while -1 and 3 do not. The sign is tested before the
        // cast, since -1 would turn into a huge size_t.
        const auto& sprite = sprites[static_cast<size_t>(spriteNumber)];
        if (texImage->GetSprite() != sprite) texImage->SetSprite(sprite);
    }
    // Without a rectangle the position is left alone too, not just the width.
    if (!rect) return;
    if (rect->GetRect().width != width)
        rect->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, width);
    const platform::Vector3 p = Owner()->LocalPosition();
    // y keeps its current value and z is forced to 0. The move applies to this part's own object,
    // even when rect was bound to another one.
    if (p.x != posX || p.z != 0) Owner()->SetLocalPosition({posX, p.y, 0});
}

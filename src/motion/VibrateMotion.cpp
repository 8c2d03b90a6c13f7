/*
 * Places its object at a random spot beside the position recorded in Awake, anew on every frame.
 */
#include "motion/VibrateMotion.h"

#include "platform/assets/Binder.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

void VibrateMotion::Awake() {
    initPos_ = Owner()->LocalPosition();
}

void VibrateMotion::Update() {
    const float rx = platform::Random::Range(0.0f, vibrateRangeX);
    const float ry = platform::Random::Range(0.0f, vibrateRangeY);
    // The offset is added to the first place, not the last one, so offsets do not add up and the
    // object cannot drift.
    newPos_ = {initPos_.x + rx, initPos_.y + ry, initPos_.z};
    Owner()->SetLocalPosition(newPos_);
}

void VibrateMotion::Bind(platform::Binder& b) {
    b.Value("vibrateRangeX", vibrateRangeX);
    b.Value("vibrateRangeY", vibrateRangeY);
}

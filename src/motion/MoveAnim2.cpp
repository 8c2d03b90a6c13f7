/*
 * Animates x, y and uniform scale of one object under a shared clock and easing. The Start methods
 * all go through StartChannel, which reads the object's present state as the starting point, sets
 * the requested target and starts the run; the update hooks then write all channels through Apply.
 */
#include "motion/MoveAnim2.h"

void MoveAnim2::SetupFromValues() {
    platform::SceneObject* t = target.Get();
    if (!t) return;
    fromX = t->LocalPosition().x;
    fromY = t->LocalPosition().y;
    fromScaleX = t->LocalScale().x;
    fromScaleY = t->LocalScale().y;
}

void MoveAnim2::StartChannel(Channel channel, int value, int delay, int duration,
                             Easing easingKind) {
    // Decides whether the other channels keep their targets. If x is at 40 on its way to 100 when
    // StartY(50) comes, the new run goes from x 40 to 100 and y to -50, both with the new duration
    // and easing.
    const bool wasPlaying = IsPlaying();
    SetupFromValues();
    switch (channel) {
        case Channel::X:
            toX = static_cast<float>(value);
            break;
        case Channel::Y:
            // Script y points down, so 50 becomes -50.
            toY = -static_cast<float>(value);
            break;
        case Channel::Scale:
            toScaleX = toScaleY = static_cast<float>(value) / 100.0f;
            break;
    }
    // When idle, the other targets may be left over from an earlier run; setting them to the
    // present values keeps those channels still.
    if (!wasPlaying) {
        if (channel != Channel::X) toX = fromX;
        if (channel != Channel::Y) toY = fromY;
        if (channel != Channel::Scale) {
            toScaleX = fromScaleX;
            toScaleY = fromScaleY;
        }
    }
    easing = easingKind;
    // Started last, once the start and end values and the easing are complete.
    StartDelayed(delay, duration);
}

void MoveAnim2::StartX(int value, int duration, Easing e) {
    StartChannel(Channel::X, value, 0, duration, e);
}
void MoveAnim2::StartY(int value, int duration, Easing e) {
    StartChannel(Channel::Y, value, 0, duration, e);
}
void MoveAnim2::StartScale(int value, int duration, Easing e) {
    StartChannel(Channel::Scale, value, 0, duration, e);
}
void MoveAnim2::StartXDelayed(int value, int delay, int duration, Easing e) {
    StartChannel(Channel::X, value, delay, duration, e);
}
void MoveAnim2::StartYDelayed(int value, int delay, int duration, Easing e) {
    StartChannel(Channel::Y, value, delay, duration, e);
}
void MoveAnim2::StartScaleDelayed(int value, int delay, int duration, Easing e) {
    StartChannel(Channel::Scale, value, delay, duration, e);
}

void MoveAnim2::CopyFrom(const MoveAnim2& source) {
    Anim2::CopyFrom(source);
    fromX = source.fromX;
    fromY = source.fromY;
    fromScaleX = source.fromScaleX;
    fromScaleY = source.fromScaleY;
    toX = source.toX;
    toY = source.toY;
    toScaleX = source.toScaleX;
    toScaleY = source.toScaleY;
    easing = source.easing;
}

void MoveAnim2::Apply(float x, float y, float scaleX, float scaleY) {
    platform::SceneObject* t = target.Get();
    if (!t) return;
    // Writes every channel on each call, which also forces z to 0 and the z scale to 1.
    t->SetLocalPosition({x, y, 0.0f});
    t->SetLocalScale({scaleX, scaleY, 1.0f});
}

void MoveAnim2::ResetInternal() {
    easing = Easing::Linear;
    fromX = fromY = toX = toY = 0.0f;
    // Scale rests at 1, since 0 would shrink the object to nothing.
    fromScaleX = fromScaleY = toScaleX = toScaleY = 1.0f;
}

void MoveAnim2::PreUpdate() {
    Apply(fromX, fromY, fromScaleX, fromScaleY);
}

void MoveAnim2::UpdateInternal(float t) {
    // e is not clamped here: a curve result of 1.1 takes a move from 0 to 100 as far as 110 before
    // FinalUpdate puts it on the target.
    const float e = EaseMove(easing, t);
    const float k = 1.0f - e;
    Apply(fromX * k + toX * e, fromY * k + toY * e, fromScaleX * k + toScaleX * e,
          fromScaleY * k + toScaleY * e);
}

void MoveAnim2::FinalUpdate() {
    Apply(toX, toY, toScaleX, toScaleY);
}

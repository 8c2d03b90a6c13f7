#pragma once

#include "motion/Anim2.h"
#include "motion/MoveEasing.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Moves and scales one object in its parent's space: local x, y and the x, y scale. Script y
// points down and is negated here; scale arrives in percent. Position z is always written as 0
// and scale z as 1.
class MoveAnim2 final : public Anim2 {
public:
    using Easing = MoveEasing;

    MoveAnim2() = default;

    void SetTarget(platform::SceneObject* transform) { target = transform; }
    platform::SceneObject* Target() const { return target.Get(); }

    // From-values = the target's local x, y and scale x, y as they are now.
    void SetupFromValues();

    // Each moves one end value. Started on a tween that is not playing, the other end values are
    // the current ones; started while a run plays, they keep that run's targets, so that an x
    // move started during a y move carries both on over the new duration.
    void StartX(int value, int duration, Easing easing);
    void StartY(int value, int duration, Easing easing);
    void StartScale(int value, int duration, Easing easing);
    void StartXDelayed(int value, int delay, int duration, Easing easing);
    void StartYDelayed(int value, int delay, int duration, Easing easing);
    void StartScaleDelayed(int value, int delay, int duration, Easing easing);

    // Run state, the eight from/to values and the easing; not the target. Writes nothing.
    void CopyFrom(const MoveAnim2& source);

    float fromX = 0.0f;
    float fromY = 0.0f;
    float fromScaleX = 1.0f;
    float fromScaleY = 1.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    float toScaleX = 1.0f;
    float toScaleY = 1.0f;
    Easing easing = Easing::Linear;

protected:
    void ResetInternal() override;
    void PreUpdate() override;
    void UpdateInternal(float t) override;
    void FinalUpdate() override;

private:
    enum class Channel { X, Y, Scale };
    void StartChannel(Channel channel, int value, int delay, int duration, Easing easingKind);
    void Apply(float x, float y, float scaleX, float scaleY);

    platform::Ref<platform::SceneObject> target;
};

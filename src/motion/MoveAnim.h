#pragma once

#include <memory>

#include "motion/Anim.h"
#include "motion/MoveEasing.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

// Moves an object to a local x or y, or scales it, as a routine. A move may absorb moves that
// are still running (Add): they stop where they are and their targets add to this one's.
class MoveAnim final : public Anim {
public:
    using Easing = MoveEasing;
    enum class Mode { X = 0, Y = 1, Scale = 2 };

    // X: to local (value, 0, 0); Y: to (0, -value, 0) (script y points down); Scale: to
    // (value / 100, value / 100, 1) where it stands.
    MoveAnim(platform::SceneObject* target, Mode mode, int value, Easing easing);

    void Add(const std::shared_ptr<MoveAnim>& anim);
    // Stops without the end values.
    void Cancel();

    platform::Ref<platform::SceneObject> target;
    platform::Vector3 moveFrom;
    platform::Vector3 moveTo;
    platform::Vector3 scaleFrom{1, 1, 1};
    platform::Vector3 scaleTo{1, 1, 1};
    Easing easing = Easing::Linear;

protected:
    void UpdateInternal(float t) override;
    void FinalUpdate() override;
    void FinishInternal() override;
};

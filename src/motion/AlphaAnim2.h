#pragma once

#include <memory>

#include "motion/AlphaTarget.h"
#include "motion/Anim2.h"
#include "platform/math/Color.h"

// Fades one visual. Alpha arrives in thousandths (1000 = opaque). A run always shows its target
// when it starts; with autoEnableDisable, a run that ends at or below alpha 0.01 hides it again
// (and drops its picture), so faded-out layers cost nothing to draw.
class AlphaAnim2 final : public Anim2 {
public:
    AlphaAnim2() = default;

    // Binds the one visual this fade drives (replacing any earlier one).
    void SetTarget(std::unique_ptr<AlphaTarget> target, bool autoEnableDisable);
    AlphaTarget* Target() const { return target.get(); }

    // Eases with the cubic ease-out instead of linearly.
    bool Curve() const { return curve; }
    void SetCurve(bool value) { curve = value; }

    using Anim2::Setup;
    // Start alpha from the target as it is now, end alpha value / 1000. The duration is not used.
    void Setup(int value, int duration);
    void StartAlpha(int value, int duration);
    // Note the order: value, delay, duration.
    void StartAlphaDelayed(int value, int delay, int duration);

    // Takes over a running fade from another layer: its run state, its alphas and its target's
    // enabled flag (when both targets are of the same kind). Writes no alpha.
    void CopyFrom(const AlphaAnim2& source);

    static platform::Color ByAlpha(platform::Color color, float a) { return color.WithAlpha(a); }

    bool autoEnableDisable = false;
    float alphaFrom = 0.0f;
    float alphaTo = 0.0f;

protected:
    void ResetInternal() override;
    void PreUpdate() override;
    void UpdateInternal(float t) override;
    void FinalUpdate() override;

private:
    AlphaTarget* Live() const { return target && target->Alive() ? target.get() : nullptr; }
    void Write(float alpha);

    std::unique_ptr<AlphaTarget> target;
    bool curve = false;
};

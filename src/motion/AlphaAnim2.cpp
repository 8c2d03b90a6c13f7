/*
 * Supplies the start, step and end writes that Anim2 calls while it counts the frames of a fade.
 * The writes go through Live, so without a living target they do nothing while the count still
 * runs on to its end.
 */
#include "motion/AlphaAnim2.h"

#include "motion/MoveEasing.h"

namespace {
// A visual is hidden at the end of a fade-out when it ends at or below this alpha.
constexpr float kHiddenAlpha = 0.01f;
}  // namespace

void AlphaAnim2::SetTarget(std::unique_ptr<AlphaTarget> newTarget, bool autoHide) {
    target = std::move(newTarget);
    autoEnableDisable = autoHide;
}

// Only sets the two alphas and begins no run. Without a live target alphaFrom keeps its earlier
// value.
void AlphaAnim2::Setup(int value, int /*duration*/) {
    if (AlphaTarget* t = Live()) alphaFrom = t->GetAlpha();
    alphaTo = static_cast<float>(value) / 1000.0f;
}

void AlphaAnim2::StartAlpha(int value, int duration) {
    StartAlphaDelayed(value, 0, duration);
}

void AlphaAnim2::StartAlphaDelayed(int value, int delay, int duration) {
    // Must precede StartDelayed, whose PreUpdate writes alphaFrom. A fade started while the target
    // stands at 0.4 therefore continues from 0.4 without a jump.
    Setup(value, duration);
    StartDelayed(delay, duration);
}

void AlphaAnim2::CopyFrom(const AlphaAnim2& source) {
    Anim2::CopyFrom(source);
    AlphaTarget* mine = Live();
    AlphaTarget* theirs = source.Live();
    if (mine && theirs && mine->GetKind() == theirs->GetKind()) {
        mine->SetEnabled(theirs->GetEnabled());
    }
    alphaFrom = source.alphaFrom;
    alphaTo = source.alphaTo;
}

void AlphaAnim2::Write(float alpha) {
    if (AlphaTarget* t = Live()) t->SetAlpha(alpha);
}

void AlphaAnim2::ResetInternal() {
    if (AlphaTarget* t = Live()) t->SetEnabled(false);
    alphaFrom = 0.0f;
    alphaTo = 0.0f;
}

void AlphaAnim2::PreUpdate() {
    if (AlphaTarget* t = Live()) {
        t->SetAlpha(alphaFrom);
        t->SetEnabled(true);
    }
}

void AlphaAnim2::UpdateInternal(float t) {
    const float e = EaseMove(curve ? MoveEasing::Cubic : MoveEasing::Linear, t);
    Write((1.0f - e) * alphaFrom + e * alphaTo);
}

void AlphaAnim2::FinalUpdate() {
    AlphaTarget* t = Live();
    if (!t) return;
    t->SetAlpha(alphaTo);
    // The end alpha decides, not the start: a value of 10 gives 0.01 and still hides, 11 stays
    // enabled.
    if (autoEnableDisable && alphaTo <= kHiddenAlpha) {
        t->SetEnabled(false);
        t->ClearSprite();
    }
}

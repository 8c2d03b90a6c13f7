/*
 * Runs two endless routines, begun in Start, that switch layers of one MySpriteRenderer: one
 * blinks the eyes, the other flaps the mouth, on separate layer ranges so neither disturbs the
 * other.
 */
#include "presentation/PersonWithMySpriteRenderer.h"

#include "platform/assets/Binder.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "presentation/MySpriteRenderer.h"

void PersonWithMySpriteRenderer::Bind(platform::Binder& b) {
    b.OptionalRef("spriteRenderer", spriteRenderer);
}

void PersonWithMySpriteRenderer::Awake() {
    if (!spriteRenderer) spriteRenderer = Owner()->GetComponent<MySpriteRenderer>();
}

void PersonWithMySpriteRenderer::Start() {
    StartRoutine(Blink());
    StartRoutine(Mouth());
}

void PersonWithMySpriteRenderer::RangedExclusiveEnable(int from, int to, int target) {
    MySpriteRenderer* r = spriteRenderer.Get();
    // Without a renderer the call does nothing, while both routines keep looping.
    if (!r) return;
    for (int i = from; i <= to; ++i)
        r->SetSecondsEnabled(i, i == target);
}

platform::Routine PersonWithMySpriteRenderer::Blink() {
    for (;;) {
        RangedExclusiveEnable(0, 2, 0);
        co_await platform::Seconds{platform::Random::Range(BlinkWaitMin, BlinkWaitMax)};
        // Half closed, closed, half closed, at 1/30 s each, so a blink lasts about 0.1 s; the top
        // of the loop opens the eyes again.
        for (int layer : {1, 2, 1}) {
            RangedExclusiveEnable(0, 2, layer);
            co_await platform::Seconds{BlinkStepSeconds};
        }
    }
}

platform::Routine PersonWithMySpriteRenderer::Mouth() {
    for (;;) {
        RangedExclusiveEnable(3, 5, platform::Random::Range(3, 5));
        co_await platform::Seconds{MouthStepSeconds};
    }
}

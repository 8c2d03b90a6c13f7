/*
 * Fills a gauge with three overlaid images that follow one another. ShowAnimation starts Run,
 * which copies the authored image twice, colours the layers and starts one Fill routine for each.
 * Every Fill then works alone on its own layer and ends early if that layer is destroyed.
 */
#include "motion/RepeatTrim.h"

#include "motion/Easing.h"
#include "motion/UiObjectCopy.h"
#include "platform/assets/Binder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace {
constexpr float MiddleLagSeconds = 0.25f;
constexpr float TopLagSeconds = 0.5f;
constexpr float FadeWaitSeconds = 0.5f;
// Alpha taken off per frame, so the length of the fade depends on the frame rate, while the lags
// above are in seconds.
constexpr float FadeStep = 0.005f;
}  // namespace

void RepeatTrim::Start() {
    if (startAct) ShowAnimation();
}

void RepeatTrim::ShowAnimation() {
    if (!image) {
        platform::Log::Warning(Owner()->Path() +
                               ": RepeatTrim has no image to fill (it runs once)");
        return;
    }
    StartRoutine(Run());
}

platform::Routine RepeatTrim::Run() {
    platform::Image* bottom = image.Get();
    // Emptied before it is copied, so that the copies start empty too.
    bottom->SetFillAmount(0);
    auto copyLayer = [&](const platform::Color& color) {
        platform::SceneObject* copy = UiObjectCopy::Copy(bottom->Owner(), Owner());
        auto* layer = copy->GetComponent<platform::Image>();
        layer->SetColor(color);
        return platform::Ref<platform::Image>(layer);
    };
    const platform::Ref<platform::Image> middle = copyLayer(middleColor);
    const platform::Ref<platform::Image> top = copyLayer(topColor);
    bottom->SetColor(bottomColor);
    // The routines get a Ref and not the raw pointer, because the layer may be destroyed while
    // they wait.
    const platform::Ref<platform::Image> bottomRef(bottom);
    // The run uses the image up: a later call finds none.
    image = nullptr;
    if (waitFrame > 0) co_await platform::Frames{waitFrame};
    StartRoutine(Fill(bottomRef, 0, true));
    StartRoutine(Fill(middle, MiddleLagSeconds, true));
    StartRoutine(Fill(top, TopLagSeconds, false));
}

platform::Routine RepeatTrim::Fill(platform::Ref<platform::Image> layer, float lagSeconds,
                                   bool fadeAway) {
    if (lagSeconds > 0) co_await platform::Seconds{lagSeconds};
    const int frames = frameTime;
    const float max = maxPercentage;
    // The extra round after the last frame writes max itself. With a frameTime of 0 it is the only
    // round, so the curve is never asked for a run of 0 frames.
    for (int k = 1; k <= frames + 1; ++k) {
        platform::Image* i = layer.Get();
        if (!i) co_return;
        i->SetFillAmount(
            k <= frames ? Easing::OutCirc(static_cast<float>(k), 0, max, static_cast<float>(frames))
                        : max);
        co_await platform::NextFrame{};
    }
    if (platform::Image* i = layer.Get()) i->SetFillAmount(max);
    if (!fadeAway) co_return;
    co_await platform::Seconds{FadeWaitSeconds};
    for (;;) {
        platform::Image* i = layer.Get();
        if (!i) co_return;
        platform::Color c = i->GetColor();
        // At 0.005 a frame the default middle layer, alpha 0.5, takes about 100 frames to fade and
        // the bottom one, alpha 0.2, about 40.
        if (c.a <= 0) break;
        c.a -= FadeStep;
        i->SetColor(c);
        co_await platform::NextFrame{};
    }
    // For the bottom layer this destroys the authored object itself.
    if (platform::Image* i = layer.Get()) platform::SceneObject::Destroy(i->Owner());
}

void RepeatTrim::Bind(platform::Binder& b) {
    b.Value("maxPercentage", maxPercentage);
    b.Value("waitFrame", waitFrame);
    b.Value("frameTime", frameTime);
    b.OptionalRef("image", image);
    b.Value("topColor", topColor);
    b.Value("middleColor", middleColor);
    b.Value("bottomColor", bottomColor);
    b.Value("startAct", startAct);
}

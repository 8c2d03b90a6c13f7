/*
 * Counts a timed choice down in frames and shows what is left as a number and a ring. Awake
 * collects the ring's images; Start shows the full time and runs WaitStart, which after its delay
 * starts one routine for the number and the time-out and another for the ring. Both work from the
 * limit read in Start, keep their own counts and stop once the choice is selected.
 */
#include "presentation/LimitGauge.h"

#include <algorithm>
#include <string>

#include "content/StoryTrace.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/LimitedChoice.h"

int LimitGauge::SegmentFrames(int limit, int segments) {
    // More segments than frames would give segments of no frames: each then takes one.
    return std::max(1, segments > 0 ? limit / segments : limit);
}

void LimitGauge::Awake() {
    aroundChildren.clear();
    platform::SceneObject* ring = aroundGauge.Get();
    if (!ring) return;
    for (platform::SceneObject* child : ring->Children()) {
        auto* image = child->GetComponent<platform::Image>();
        if (!image) continue;
        // Only alpha is raised later, by FlickerLight, so the white set here stays.
        image->SetColor({1, 1, 1, 0});
        aroundChildren.emplace_back(image);
    }
}

void LimitGauge::Start() {
    const LimitedChoice* choice = limitedChoice.Get();
    const int limit = choice ? choice->limitFrame : 0;
    SetTime(limit);
    StartRoutine(WaitStart(waitFrame, limit));
}

bool LimitGauge::ChoiceSelected() const {
    const LimitedChoice* choice = limitedChoice.Get();
    // A missing choice counts as selected, which ends the routines without a time-out.
    return !choice || choice->Selected();
}

void LimitGauge::SetTime(int frames) {
    if (platform::Text* t = timeText.Get()) t->SetText(std::to_string(frames / 60));
}

platform::Routine LimitGauge::WaitStart(int wait, int limit) {
    for (int counted = 0; counted < wait;) {
        co_await platform::NextFrame{};
        if (!ChoiceMenuManager::ChoicePaused()) ++counted;
    }
    StartRoutine(ActLimitTime(limit));
    StartRoutine(ActLimitGauge(limit));
}

platform::Routine LimitGauge::ActLimitTime(int limit) {
    SetTime(limit);
    for (int i = 0; i < limit;) {
        // A limit of 480 writes 8 at frame 0, 7 at 60 and 1 at 420; the 0 follows the loop.
        if (i % 60 == 0) SetTime(limit - i);
        if (ChoiceSelected()) co_return;
        co_await platform::NextFrame{};
        if (!ChoiceMenuManager::ChoicePaused()) ++i;
    }
    if (platform::Text* t = timeText.Get()) t->SetText("0");
    // The loop does not check again after its last frame, so this keeps a decision made in that
    // frame from being overruled.
    if (ChoiceSelected()) co_return;
    timeOut = true;
    if (LimitedChoice* choice = limitedChoice.Get()) choice->TimeOutChoice();
}

platform::Routine LimitGauge::ActLimitGauge(int limit) {
    const int segments = static_cast<int>(aroundChildren.size());
    if (segments == 0) co_return;
    // Division rounds down: 480 over 7 gives 68, and frame 476 would start an eighth segment if
    // lit were not held below the segment count.
    const int length = SegmentFrames(limit, segments);
    int lit = 0;
    int litAt = -1;
    for (int t = 0; t < limit && !ChoiceSelected();) {
        // A frame whose count did not move lights nothing more.
        if (t % length == 0 && lit < segments && t != litAt) {
            if (StoryTrace::Enabled()) StoryTrace::Write("choice ring " + std::to_string(lit));
            StartRoutine(FlickerLight(aroundChildren[static_cast<size_t>(lit)], length));
            ++lit;
            litAt = t;
        }
        co_await platform::NextFrame{};
        if (!ChoiceMenuManager::ChoicePaused()) ++t;
    }
}

platform::Routine LimitGauge::FlickerLight(platform::Ref<platform::Image> image, int frames) {
    for (int j = 0; j < frames; ++j) {
        if (ChoiceSelected()) co_return;
        platform::Image* i = image.Get();
        if (!i) co_return;
        platform::Color c = i->GetColor();
        // Over 40 frames alpha runs from 0 to 0.975; the step after the loop sets the full 1.
        c.a = static_cast<float>(j) / static_cast<float>(frames);
        i->SetColor(c);
        co_await platform::NextFrame{};
    }
    if (platform::Image* i = image.Get()) {
        platform::Color c = i->GetColor();
        c.a = 1;
        i->SetColor(c);
    }
}

void LimitGauge::Bind(platform::Binder& b) {
    b.Value("waitFrame", waitFrame);
    b.Ref("limitedChoice", limitedChoice);
    b.Ref("timeText", timeText);
    b.OptionalRef("aroundGauge", aroundGauge);
}

/*
 * Drives a timed choice with two counters, the phase and elapsedFrame, where -1 means that the
 * clock is stopped. Begin resets everything, each Text call then fills a slot with its delay, and
 * End starts the clock and brings in the entries without delay. From there Update does the work:
 * it counts frames, brings in delayed entries, advances the tweens and, once the slot tweens have
 * ended, acts on the phase. Calling Begin after Text would discard the entries, because it sets
 * choisePtr back to 0.
 */
#include "presentation/TimedSelectText.h"

#include <string>

#include "content/StoryTrace.h"
#include "input/MyInput.h"
#include "motion/ImageAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "presentation/Cursor.h"

namespace {

// MoveAnim2 takes y pointing down.
int ScriptY(float y) {
    // Flips the sign and drops any fraction: the top slot's shown y of 190 becomes -190, and the
    // bottom slot's hidden y of -310 becomes 310.
    return static_cast<int>(-y);
}

}  // namespace

void TimedSelectText::Bind(platform::Binder& b) {
    BindSlots(b);
    b.OptionalRef("circleImage", circleImage);
}

void TimedSelectText::Awake() {
    WireSlots();
    if (platform::Image* circle = circleImage.Get()) {
        circleScale.SetTarget(circle->Owner());
        circleAlpha.SetTarget(ImageAlphaTarget::Make(circle), false);
    }
    ApplyHided();
}

void TimedSelectText::ApplyHided() {
    // Goes over all the slots, not just those filled by the last choice, so leftovers of a longer
    // one are hidden too. The tweens are cancelled before the position and colour are written; one
    // still running would overwrite them at its next update.
    for (size_t i = 0; i < SlotCount; ++i) {
        move[i].Cancel();
        alpha[i].Cancel();
        in[i] = false;
        platform::Image* image = selectWindow[i].Get();
        if (!image) continue;
        image->Owner()->SetLocalPosition({hiddenPos[i].x, hiddenPos[i].y, 0});
        image->SetSprite(notFocused);
        image->SetColor(clear);
        image->SetEnabled(false);
    }
    circleScale.Cancel();
    circleAlpha.Cancel();
    if (platform::Image* circle = circleImage.Get()) {
        circle->SetColor(clear);
        circle->SetEnabled(false);
    }
}

void TimedSelectText::Begin(int32_t limit) {
    // Seconds become frames at 60 a second, so a limit of 10 gives 600. The delays of the last
    // choice are not cleared here, since Text writes the delay of each slot it fills.
    timeLimit = limit * 60;
    elapsedFrame = -1;
    choisePtr = 0;
    focusedPtr = -1;
    timeUpFocused = false;
    phase = Phase::Hided;
    ApplyHided();
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::TimedSelectWait);
}

void TimedSelectText::Text(int32_t textID, int32_t labelID, int32_t delaySeconds) {
    const int32_t slot = AddSlot("TimedSelectText", textID, labelID);
    // A negative slot means that no entry was added, so there is no delay to store. A delay of 2
    // seconds is kept as 120 frames.
    if (slot >= 0) delay[static_cast<size_t>(slot)] = delaySeconds * 60;
}

void TimedSelectText::End() {
    phase = Phase::Showing;
    selectWait = true;
    elapsedFrame = 0;
    for (int32_t i = 0; i < choisePtr; ++i) {
        // Update raises elapsedFrame before comparing it with the delays, so its first comparison
        // is with 1. An entry with delay 0 would never match there and has to start here.
        if (delay[static_cast<size_t>(i)] == 0) ComeIn(i);
    }
    if (platform::Image* circle = circleImage.Get()) {
        circle->SetEnabled(true);
        circle->SetFillAmount(1);
        circleScale.StartScale(100, CircleScaleFrames, MoveAnim2::Easing::Cubic);
        circleAlpha.StartAlpha(1000, CircleFadeFrames);
    }
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("timedselecttext show " + std::to_string(choisePtr) + " " +
                          std::to_string(timeLimit));
    }
}

void TimedSelectText::ComeIn(int32_t i) {
    const auto k = static_cast<size_t>(i);
    // Set before the image check, so an entry without a window image still counts as in and can be
    // picked.
    in[k] = true;
    if (!selectWindow[k]) return;
    move[k].StartX(static_cast<int>(shownPos[k].x), SlideFrames, MoveAnim2::Easing::Cubic);
    move[k].StartY(ScriptY(shownPos[k].y), SlideFrames, MoveAnim2::Easing::Cubic);
    alpha[k].StartAlpha(1000, SlideFrames);
}

void TimedSelectText::StartHiding() {
    for (int32_t i = 0; i < choisePtr; ++i) {
        const auto k = static_cast<size_t>(i);
        // An entry whose delay has not run out is still at its hidden place, so it has nothing to
        // slide back.
        if (!selectWindow[k] || !in[k]) continue;
        move[k].StartX(static_cast<int>(hiddenPos[k].x), SlideFrames, MoveAnim2::Easing::Cubic);
        move[k].StartY(ScriptY(hiddenPos[k].y), SlideFrames, MoveAnim2::Easing::Cubic);
        alpha[k].StartAlpha(0, SlideFrames);
    }
    if (circleImage) {
        circleScale.StartScale(1000, CircleScaleFrames, MoveAnim2::Easing::Cubic);
        circleAlpha.StartAlpha(0, CircleFadeFrames);
    }
}

bool TimedSelectText::IsIn(int32_t i) const {
    // The lower bound matters as well: Update passes -1 when no direction was pushed, and that
    // must not reach the array.
    return i >= 0 && i < choisePtr && in[static_cast<size_t>(i)];
}

void TimedSelectText::Focus(int32_t i) {
    // The index is not checked here, so callers ask IsIn first. The cursor goes to the slot's
    // shown place shifted by CursorOffsetX: for slot 1 that is x 270 - 145 = 125, y 70.
    const auto k = static_cast<size_t>(i);
    if (Cursor* c = cursor.Get()) {
        c->Select(static_cast<int32_t>(shownPos[k].x) + CursorOffsetX,
                  static_cast<int32_t>(shownPos[k].y));
    }
    FocusSlot(i);
}

void TimedSelectText::Decide() {
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("timedselecttext decide " + std::to_string(focusedPtr) + " at " +
                          std::to_string(elapsedFrame));
    }
    MarkDecided();
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::Decided);
    PlaySe(decideSe);
    // Stops the clock, which freezes the circle and keeps delayed entries from coming in after the
    // decision. It comes after the trace, which writes the frame of the decision.
    elapsedFrame = -1;
}

void TimedSelectText::Update() {
    if (phase == Phase::Hided) return;
    if (elapsedFrame >= 0) {
        ++elapsedFrame;
        // The fill falls from 1 to 0 over the limit: with 600 frames, frame 150 gives 0.75. The
        // check on timeLimit avoids a division by zero.
        if (platform::Image* circle = circleImage.Get(); circle && timeLimit > 0) {
            circle->SetFillAmount(1.0f -
                                  static_cast<float>(elapsedFrame) / static_cast<float>(timeLimit));
        }
        for (int32_t i = 0; i < choisePtr; ++i) {
            const auto k = static_cast<size_t>(i);
            if (!in[k] && delay[k] == elapsedFrame) ComeIn(i);
        }
    }
    UpdateSlotTweens();
    circleScale.Update();
    circleAlpha.Update();
    // While a slot is still sliding, neither input nor the time limit is handled, though the clock
    // above keeps counting. This also applies when a delayed entry slides in midway.
    if (!AllSlotTweensEnded()) return;
    switch (phase) {
        case Phase::Showing:
            phase = Phase::Showed;
            MyInput::SetAllowOverride(false);
            [[fallthrough]];
        case Phase::Showed: {
            if (timeUpFocused) {
                Decide();
                break;
            }
            // The clock may have passed the limit during a slide, so an exact comparison could
            // miss it. Slot 0 replaces whatever the player had focused; if it has not come in yet,
            // the choice stays open until it has. The decision follows in a later update.
            if (elapsedFrame >= timeLimit && IsIn(0)) {
                Focus(0);
                timeUpFocused = true;
                break;
            }
            MyInputContext& adv = MyInput::Adv();
            if (adv.Ok().Push() && focusedPtr >= 0) {
                Decide();
            } else if (focusedPtr < 0) {
                // Directions are read while nothing is focused. If several are pushed in one frame
                // the first in this order wins, so Up with Left gives slot 0.
                const int32_t pick = adv.Up().Push()      ? 0
                                     : adv.Right().Push() ? 1
                                     : adv.Left().Push()  ? 2
                                     : adv.Down().Push()  ? 3
                                                          : -1;
                if (IsIn(pick)) Focus(pick);
            }
            break;
        }
        case Phase::Decided:
            HideWhenCursorGone();
            break;
        case Phase::Hiding:
            FinishHiding();
            break;
        case Phase::Hided:
            break;
    }
}

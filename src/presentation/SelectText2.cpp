/*
 * Runs a vertical choice list as a small state machine. Begin clears the window, Text fills slots,
 * and End starts them sliding in; from then on Update moves the phase from Showing through Showed,
 * Decided and Hiding back to Hided. A phase is acted on only when no slot is still moving or
 * fading, so input during a slide is ignored. The base class keeps the entries and reports the
 * chosen label, while this class adds the layout, the buttons and the colour flash.
 */
#include "presentation/SelectText2.h"

#include <algorithm>
#include <string>

#include "content/StoryTrace.h"
#include "input/MyInput.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "presentation/Cursor.h"
#include "presentation/OlderChoiceWindows.h"

void SelectText2::Bind(platform::Binder& b) {
    BindSlots(b);
    b.Value("loveSe", loveSe);
}

void SelectText2::Awake() {
    WireSlots();
    ApplyHided();
}

// Tweens are cancelled before the slots are placed, so that one still under way cannot move or
// fade them again. Only x is forced to the hidden place; y stays, as StartShowing sets it anew.
void SelectText2::ApplyHided() {
    for (size_t i = 0; i < SlotCount; ++i) {
        move[i].Cancel();
        alpha[i].Cancel();
        platform::Image* image = selectWindow[i].Get();
        if (!image) continue;
        platform::SceneObject* o = image->Owner();
        o->SetLocalPosition({static_cast<float>(HiddenX), o->LocalPosition().y, 0});
        image->SetSprite(notFocused);
        image->SetColor(clear);
        image->SetEnabled(false);
    }
    effectFrame = -1;
}

void SelectText2::Begin() {
    choisePtr = 0;
    focusedPtr = -1;
    phase = Phase::Hided;
    ApplyHided();
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::SelectWait);
    // A ratio of -1 is where the flash starts, and white is the colour left in place if the
    // decided character has none of its own.
    for (const auto& image : selectWindow) {
        if (!image) continue;
        OlderChoiceWindows::SetRatio(image.Get(), -1);
        OlderChoiceWindows::SetSubColor(image.Get(), platform::Color::White());
    }
}

void SelectText2::Text(int32_t textID, int32_t labelID) {
    // The zeros must be written: Begin does not clear the character numbers, and a slot could
    // otherwise keep one from an earlier list.
    AddEntry(0, 0, textID, labelID);
}

void SelectText2::Text(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID) {
    AddEntry(loveWho, loveValue, textID, labelID);
}

bool SelectText2::AddEntry(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID) {
    const int32_t slot = AddSlot("SelectText2", textID, labelID);
    if (slot < 0) return false;
    choiceLoveWho[static_cast<size_t>(slot)] = loveWho;
    choiceLoveValue[static_cast<size_t>(slot)] = loveValue;
    return true;
}

void SelectText2::End() {
    phase = Phase::Showing;
    selectWait = true;
    StartShowing();
    if (StoryTrace::Enabled()) StoryTrace::Write("selecttext2 show " + std::to_string(choisePtr));
}

// Rows are 80 apart: with three entries SlotY gives 160, 80 and 0, and the slides start 0, 5 and
// 10 frames in.
void SelectText2::StartShowing() {
    for (int32_t i = 0; i < choisePtr; ++i) {
        const auto k = static_cast<size_t>(i);
        platform::Image* image = selectWindow[k].Get();
        if (!image) continue;
        platform::SceneObject* o = image->Owner();
        o->SetLocalPosition(
            {static_cast<float>(HiddenX), static_cast<float>(SlotY(i, choisePtr)), 0});
        move[k].StartXDelayed(0, SlotStagger * i, SlideFrames, MoveAnim2::Easing::Cubic);
        alpha[k].StartAlphaDelayed(1000, SlotStagger * i, SlideFrames);
    }
}

void SelectText2::StartHiding() {
    for (int32_t i = 0; i < choisePtr; ++i) {
        const auto k = static_cast<size_t>(i);
        if (!selectWindow[k]) continue;
        move[k].StartXDelayed(HiddenX, SlotStagger * i, SlideFrames, MoveAnim2::Easing::Cubic);
        alpha[k].StartAlphaDelayed(0, SlotStagger * i, SlideFrames);
    }
}

void SelectText2::Focus(int32_t i) {
    // This is SlotY with its sign turned: for slot 1 of three entries SlotY is 80 and the cursor
    // gets -80. Change both together.
    if (Cursor* c = cursor.Get()) c->Select(80 * i - 40 * choisePtr - 40);
    FocusSlot(i);
}

// Needs a focused entry, which Update checks before calling. An entry with a character number
// below 1 closes with the plain decision; the others start the flash and use the love sound. A
// number past the colour list still flashes, in white.
void SelectText2::Decide() {
    const auto k = static_cast<size_t>(focusedPtr);
    if (StoryTrace::Enabled())
        StoryTrace::Write("selecttext2 decide " + std::to_string(focusedPtr));
    MarkDecided();
    const int32_t who = choiceLoveWho[k];
    Cursor* c = cursor.Get();
    if (who < 1) {
        if (c) c->ChangeMode(Cursor::Mode::Decided);
        PlaySe(decideSe);
        return;
    }
    effectFrame = 0;
    if (c && who >= 0 && static_cast<size_t>(who) < c->loversColors.size()) {
        OlderChoiceWindows::SetSubColor(selectWindow[k].Get(),
                                        c->loversColors[static_cast<size_t>(who)]);
    }
    if (c) c->DecisionLove(who);
    PlaySe(loveSe);
}

void SelectText2::Update() {
    if (phase == Phase::Hided) return;
    // The ratio climbs by 0.1 a frame: -0.9 on frame 1, 0 on frame 10, 1 on frame 20. It goes on
    // rising until ApplyHided sets effectFrame back to -1.
    if (effectFrame >= 0 && focusedPtr >= 0) {
        ++effectFrame;
        OlderChoiceWindows::SetRatio(selectWindow[static_cast<size_t>(focusedPtr)].Get(),
                                     static_cast<float>(effectFrame) * 2.0f / EffectFrames - 1.0f);
    }
    UpdateSlotTweens();
    if (!AllSlotTweensEnded()) return;
    switch (phase) {
        case Phase::Showing:
            phase = Phase::Showed;
            MyInput::SetAllowOverride(false);
            break;
        case Phase::Showed: {
            MyInputContext& adv = MyInput::Adv();
            if (adv.Up().Push()) {
                // With nothing focused yet, Up and Down both pick the first entry. After that the
                // focus stops at either end and does not wrap round.
                Focus(focusedPtr < 0 ? 0 : std::max(0, focusedPtr - 1));
            } else if (adv.Down().Push()) {
                Focus(focusedPtr < 0 ? 0 : std::min(choisePtr - 1, focusedPtr + 1));
            } else if (adv.Ok().Push() && focusedPtr >= 0) {
                Decide();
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

#include "presentation/TimedSelectText.h"

#include <string>

#include "content/AssetLoader.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "motion/ImageAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Cursor.h"
#include "presentation/IChoiceMenuListener.h"
#include "presentation/OlderChoiceWindows.h"

namespace {

// MoveAnim2 takes y pointing down.
int ScriptY(float y) {
    return static_cast<int>(-y);
}

}  // namespace

void TimedSelectText::Bind(platform::Binder& b) {
    b.OptionalRef("main", main);
    b.OptionalRef("cursor", cursor);
    b.Refs("selectWindow", selectWindow);
    b.Refs("selectText", selectText);
    b.OptionalRef("circleImage", circleImage);
    b.Value("notFocused", notFocused);
    b.Value("focused", focused);
    b.Value("selectSe", selectSe);
    b.Value("decideSe", decideSe);
    b.OptionalRef("se", se);
    b.Value("alreadyChosenColor", alreadyChosenColor);
}

void TimedSelectText::Awake() {
    selectWindow.resize(SlotCount);
    selectText.resize(SlotCount);
    for (size_t i = 0; i < SlotCount; ++i) {
        platform::Image* image = selectWindow[i].Get();
        if (!image) continue;
        OlderChoiceWindows::OwnMaterial(image);
        move[i].SetTarget(image->Owner());
        alpha[i].SetTarget(ImageAlphaTarget::Make(image), false);
    }
    if (platform::Image* circle = circleImage.Get()) {
        circleScale.SetTarget(circle->Owner());
        circleAlpha.SetTarget(ImageAlphaTarget::Make(circle), false);
    }
    ApplyHided();
}

IChoiceMenuListener* TimedSelectText::Story() const {
    if (IChoiceMenuListener* story = main.Get()) return story;
    return ChoiceMenuManager::Listener();
}

void TimedSelectText::ApplyHided() {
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
    if (choisePtr >= SlotCount) {
        // Four places are all the timer has; an entry past them would write beyond them.
        Util::LogErr("TimedSelectText.Text: no slot left for text " + std::to_string(textID) +
                     "; only " + std::to_string(SlotCount) + " entries are shown");
        return;
    }
    const auto i = static_cast<size_t>(choisePtr);
    choiceTextId[i] = textID;
    choiceLabel[i] = labelID;
    delay[i] = delaySeconds * 60;
    if (platform::Text* text = selectText[i].Get()) {
        text->SetText(AssetLoader::GetText(textID).value_or(""));
        if (OlderChoiceWindows::ColoursRead(textID)) text->SetColor(alreadyChosenColor);
    }
    if (platform::Image* image = selectWindow[i].Get()) image->SetEnabled(true);
    ++choisePtr;
}

void TimedSelectText::End() {
    phase = Phase::Showing;
    selectWait = true;
    elapsedFrame = 0;
    for (int32_t i = 0; i < choisePtr; ++i) {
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
    in[k] = true;
    if (!selectWindow[k]) return;
    move[k].StartX(static_cast<int>(shownPos[k].x), SlideFrames, MoveAnim2::Easing::Cubic);
    move[k].StartY(ScriptY(shownPos[k].y), SlideFrames, MoveAnim2::Easing::Cubic);
    alpha[k].StartAlpha(1000, SlideFrames);
}

void TimedSelectText::StartHiding() {
    for (int32_t i = 0; i < choisePtr; ++i) {
        const auto k = static_cast<size_t>(i);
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
    return i >= 0 && i < choisePtr && in[static_cast<size_t>(i)];
}

bool TimedSelectText::AllSlotTweensEnded() const {
    for (size_t i = 0; i < SlotCount; ++i) {
        if (move[i].IsPlaying() || alpha[i].IsPlaying()) return false;
    }
    return true;
}

void TimedSelectText::PlaySe(const std::shared_ptr<platform::AudioClip>& clip) {
    if (platform::AudioSource* source = se.Get(); source && clip) {
        source->PlayOneShot(clip, OlderChoiceWindows::SoundVolume());
    }
}

void TimedSelectText::Focus(int32_t i) {
    focusedPtr = i;
    const auto k = static_cast<size_t>(i);
    if (Cursor* c = cursor.Get()) {
        c->Select(static_cast<int32_t>(shownPos[k].x) + CursorOffsetX,
                  static_cast<int32_t>(shownPos[k].y));
    }
    for (int32_t s = 0; s < choisePtr; ++s) {
        if (platform::Image* image = selectWindow[static_cast<size_t>(s)].Get()) {
            image->SetSprite(s == i ? focused : notFocused);
        }
    }
    PlaySe(selectSe);
}

void TimedSelectText::Decide() {
    const int32_t textID = choiceTextId[static_cast<size_t>(focusedPtr)];
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("timedselecttext decide " + std::to_string(focusedPtr) + " at " +
                          std::to_string(elapsedFrame));
    }
    if (Backlog* log = Global::instance ? Global::Backlog() : nullptr) log->DecideSelect(textID);
    if (GlobalData::instance) GlobalData::SetAlreadyRead(textID);
    phase = Phase::Decided;
    MyInput::SetAllowOverride(true);
    if (Cursor* c = cursor.Get()) c->ChangeMode(Cursor::Mode::Decided);
    PlaySe(decideSe);
    elapsedFrame = -1;
}

void TimedSelectText::Update() {
    if (phase == Phase::Hided) return;
    if (elapsedFrame >= 0) {
        ++elapsedFrame;
        if (platform::Image* circle = circleImage.Get(); circle && timeLimit > 0) {
            circle->SetFillAmount(1.0f -
                                  static_cast<float>(elapsedFrame) / static_cast<float>(timeLimit));
        }
        for (int32_t i = 0; i < choisePtr; ++i) {
            const auto k = static_cast<size_t>(i);
            if (!in[k] && delay[k] == elapsedFrame) ComeIn(i);
        }
    }
    for (size_t i = 0; i < SlotCount; ++i) {
        move[i].Update();
        alpha[i].Update();
    }
    circleScale.Update();
    circleAlpha.Update();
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
            if (elapsedFrame >= timeLimit && IsIn(0)) {
                Focus(0);
                timeUpFocused = true;
                break;
            }
            MyInputContext& adv = MyInput::Adv();
            if (adv.Ok().Push() && focusedPtr >= 0) {
                Decide();
            } else if (focusedPtr < 0) {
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
            if (!cursor || cursor->IsHidden()) {
                phase = Phase::Hiding;
                StartHiding();
            }
            break;
        case Phase::Hiding: {
            const int32_t label =
                focusedPtr >= 0 ? choiceLabel[static_cast<size_t>(focusedPtr)] : 0;
            const bool decided = focusedPtr >= 0;
            phase = Phase::Hided;
            ApplyHided();
            choisePtr = 0;
            selectWait = false;
            if (IChoiceMenuListener* story = Story(); story && decided)
                story->OnChoiceSelected(label);
            break;
        }
        case Phase::Hided:
            break;
    }
}

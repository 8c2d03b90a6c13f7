/*
 * Runs a timed choice from its first frame to its removal. Start gives each shown entry a button,
 * and Update keeps the countdown sound and the first key press in hand. The choice then ends
 * through OnDecide or TimeOutChoice, which both set the selected flag that LimitGauge polls, start
 * the hide motions and leave the rest to two routines: WaitHide silences the countdown and
 * switches the buttons off, and WaitHideMotion reports the entry and destroys the owner. Handler
 * arguments are button indices, which entryOf turns into entries.
 */
#include "presentation/LimitedChoice.h"

#include <string>
#include <typeinfo>

#include "content/Global.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/UiSelectHandler.h"
#include "motion/AlphaMotion.h"
#include "motion/BlinkMotion.h"
#include "motion/RectMotion.h"
#include "motion/RippleMotion.h"
#include "motion/UiMotionInputLock.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceButton.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/IChoiceMenuListener.h"

namespace {

bool BacklogShown() {
    // Without a Global instance the backlog counts as not shown.
    const Backlog* log = Global::instance ? Global::Backlog() : nullptr;
    return log && log->IsShown();
}

// The plain alpha motion of an object (a blink motion is one too, but not this one).
AlphaMotion* PlainAlphaMotion(platform::SceneObject* o) {
    for (AlphaMotion* m : o->GetComponents<AlphaMotion>()) {
        // Comparing typeid accepts the exact class only, where a dynamic_cast would let derived
        // motions through as well.
        if (typeid(*m) == typeid(AlphaMotion)) return m;
    }
    return nullptr;
}

}  // namespace

platform::AudioSource* LimitedChoice::CountdownSource() {
    IChoiceMenuListener* story = ChoiceMenuManager::Listener();
    return story ? story->FirstSoundEffectSource() : nullptr;
}

bool LimitedChoice::HoldsCountdown(const platform::AudioSource* source) const {
    // An empty source is ruled out first, so a countdown clip that was never set cannot match a
    // source without a clip. Callers use the answer to leave the shared source alone once it holds
    // some other sound.
    if (!source || !source->Clip()) return false;
    const platform::AudioClip* clip = source->Clip().get();
    return clip == longCountDown.get() || clip == shortCountDown.get();
}

void LimitedChoice::Start() {
    // Every template button goes off first, so those beyond the number of entries stay hidden.
    for (const auto& button : limitedButtons) {
        if (button) button->Owner()->SetActive(false);
    }
    const bool colourRead = ChoiceMenuManager::ColoursReadEntries();
    std::vector<platform::Selectable*> shown;
    for (size_t e = 0; e < choiceDatas.size(); ++e) {
        const LimitedChoiceData& data = choiceDatas[e];
        if (data.timeOutChoice) continue;
        // The next free button is the number already assigned. With entries A, time-out, B, button
        // 0 shows entry 0 and button 1 shows entry 2.
        const size_t i = entryOf.size();
        if (i >= limitedButtons.size() || !limitedButtons[i]) {
            Util::LogErr("LimitedChoice: no button for entry " + std::to_string(e) +
                         "; the template has " + std::to_string(limitedButtons.size()));
            break;
        }
        platform::Selectable* button = limitedButtons[i].Get();
        if (auto* handler = button->Owner()->GetComponent<UiSelectHandler>()) {
            // The button index comes back as the argument of OnChoice and OnDecide.
            handler->SetListener(this, static_cast<int32_t>(i));
            handler->SetSingleClickMode(true);
        }
        if (auto* group = button->Owner()->GetComponent<platform::CanvasGroup>())
            group->SetAlpha(1);
        if (auto* parts = button->Owner()->GetComponent<ChoiceButton>()) {
            parts->ShowEntry(data.choiceText, data.readed && colourRead, readedColor, defaultColor);
        }
        button->Owner()->SetActive(true);
        // Pushed only once the button is set up, so ShownCount covers exactly the buttons in use.
        entryOf.push_back(e);
        shown.push_back(button);
    }
    NavigationUtil::SetupVertical(shown);
    MyInput::ChangeContext(MyInput::Context::Menu);
    MenuHost::PlayMenuSe(MenuSe::Choise);
    ChoiceMenuManager::SetAllUiMotionIgnoreHideInstruction(Owner(), true);
    PlayCountdown();
}

void LimitedChoice::PlayCountdown() {
    platform::AudioSource* source = CountdownSource();
    if (!source) return;
    source->Stop();
    // The default limit of 480 takes the short clip, as does 600 itself; 601 takes the long one.
    source->SetClip(limitFrame <= ShortCountDownFrames ? shortCountDown : longCountDown);
    source->Play();
    if (StoryTrace::Enabled()) {
        StoryTrace::Write(std::string("choice countdown ") +
                          (limitFrame <= ShortCountDownFrames ? "short" : "long"));
    }
}

void LimitedChoice::Update() {
    platform::AudioSource* source = CountdownSource();
    // False for a null source, so this flag also guards the calls on source below.
    const bool countdown = HoldsCountdown(source);
    if (ChoiceMenuManager::ChoicePaused()) {
        // After a pause the next direction press selects the first button again, as at the start.
        first = true;
        if (countdown && source->IsPlaying()) source->Pause();
        return;
    }
    // Covers both the end of a pause and a clip that has run out while the choice still waits.
    if (countdown && !source->IsPlaying()) source->Play();
    MyInputContext& menu = MyInput::Menu();
    if (first &&
        (menu.Up().Push() || menu.Down().Push() || menu.Left().Push() || menu.Right().Push())) {
        // Start selects no button, so the first direction press puts the focus on button 0. The
        // menu input is then switched off for a few frames, which keeps the same press from moving
        // the focus further.
        if (!limitedButtons.empty() && limitedButtons[0]) limitedButtons[0]->Select();
        first = false;
        firstInput = true;
        menu.SetEnabled(false);
    }
    // The count begins in the frame of the press: from 5 it goes to 4, 3, 2, 1, 0 and then -1, so
    // input returns on the sixth update.
    if (firstInput && --lockFrame < 0) {
        menu.SetEnabled(true);
        firstInput = false;
    }
}

void LimitedChoice::OnDestroy() {
    // A choice ended from outside (a fast-forward, the in-game menu) takes its countdown along.
    platform::AudioSource* source = CountdownSource();
    if (HoldsCountdown(source)) {
        source->Stop();
        source->SetClip(nullptr);
    }
}

MenuSe LimitedChoice::OnChoice(int32_t) {
    // Once a button has been chosen by other means, a direction press need no longer jump to
    // button 0.
    if (!ChoiceMenuManager::DecidesSuspended()) first = false;
    return MenuSe::None;
}

MenuSe LimitedChoice::OnCancel(int32_t) {
    return MenuSe::None;
}

MenuSe LimitedChoice::OnDecide(int32_t arg) {
    if (ChoiceMenuManager::DecidesSuspended()) return MenuSe::None;
    // The flag lets one decision through; it is also set by a time-out, so a press during the
    // closing motions starts no second report.
    if (!selected && arg >= 0 && static_cast<size_t>(arg) < ShownCount()) {
        selected = true;
        if (StoryTrace::Enabled()) StoryTrace::Write("choice decide " + std::to_string(arg));
        const auto decided = static_cast<size_t>(arg);
        platform::SceneObject* button = limitedButtons[decided]->Owner();
        if (auto* image = button->GetComponent<platform::Image>()) image->SetEnabled(false);
        for (size_t i = 0; i < ShownCount(); ++i) {
            platform::SceneObject* b = limitedButtons[i] ? limitedButtons[i]->Owner() : nullptr;
            if (!b) continue;
            AlphaMotion* alpha = PlainAlphaMotion(b);
            if (i == decided) {
                int hideAfter = 0;
                if (alpha) {
                    // The decided button stays 20 frames longer than the others before it fades.
                    // With a frameTime of 10, hideAfter becomes 30; without a plain alpha motion
                    // it stays 0.
                    alpha->waitFrame = 20;
                    alpha->end = 1;
                    alpha->HideMotion();
                    hideAfter = alpha->waitFrame + alpha->frameTime;
                }
                if (auto* parts = b->GetComponent<ChoiceButton>()) {
                    if (RippleMotion* ripple = parts->rippleMotion.Get()) ripple->ShowMotion();
                }
                StartRoutine(WaitHide(hideAfter));
                // The argument is a button index, so the entry has to be looked up through
                // entryOf.
                StartRoutine(WaitHideMotion(hideAfter, choiceDatas[entryOf[decided]]));
            } else {
                // The buttons not taken leave at once, with no wait before their motions.
                if (RectMotion* rect = ChoiceButton::BackgroundMotion(b)) {
                    rect->waitFrame = 0;
                    rect->HideMotion();
                }
                if (alpha) {
                    alpha->waitFrame = 0;
                    alpha->HideMotion();
                }
            }
        }
    }
    ClearButton();
    return MenuSe::Decide;
}

void LimitedChoice::TimeOutChoice() {
    // Set before anything else, so a late decision is ignored and the gauge's routines stop.
    selected = true;
    timeOut = true;
    int hideAfter = 0;
    for (size_t i = 0; i < ShownCount(); ++i) {
        platform::SceneObject* b = limitedButtons[i] ? limitedButtons[i]->Owner() : nullptr;
        if (!b) continue;
        if (RectMotion* rect = ChoiceButton::BackgroundMotion(b)) {
            rect->waitFrame = 0;
            rect->HideMotion();
        }
        hideAfter = 0;
        if (AlphaMotion* alpha = PlainAlphaMotion(b)) {
            alpha->waitFrame = 0;
            alpha->HideMotion();
            hideAfter = alpha->frameTime;
        }
        StartRoutine(WaitHide(hideAfter));
    }
    // Drops the focus, so no button remains selected while the buttons fade.
    if (platform::EventSystem* events = platform::EventSystem::Current())
        events->SetSelectedGameObject(nullptr);
    // The last entry marked for the time-out, or the first entry when none is.
    size_t reported = 0;
    for (size_t e = 0; e < choiceDatas.size(); ++e) {
        if (choiceDatas[e].timeOutChoice) reported = e;
    }
    if (StoryTrace::Enabled()) StoryTrace::Write("choice timeout " + std::to_string(reported));
    // The index defaults to 0, which needs at least one entry to exist.
    if (choiceDatas.empty()) {
        Util::LogErr("LimitedChoice: a time-out with no entries reports nothing");
        return;
    }
    StartRoutine(WaitHideMotion(hideAfter, choiceDatas[reported]));
}

// Switches off the buttons' input and images but leaves their objects active, so hide motions
// already started can go on until WaitHide deactivates them.
void LimitedChoice::ClearButton() {
    for (const auto& button : limitedButtons) {
        if (!button) continue;
        button->SetEnabled(false);
        if (auto* image = button->Owner()->GetComponent<platform::Image>())
            image->SetEnabled(false);
    }
}

platform::Routine LimitedChoice::WaitHide(int frames) {
    platform::AudioSource* source = CountdownSource();
    // The sound stops before the wait, not after it. When a time-out starts this routine once per
    // button, the later runs find the clip gone and skip this step.
    if (HoldsCountdown(source)) {
        source->Stop();
        source->SetClip(nullptr);
    }
    if (frames > 0) co_await platform::Frames{frames};
    for (const auto& button : limitedButtons) {
        if (button) button->Owner()->SetActive(false);
    }
}

// The entry is taken by value: the routine outlives its caller, and its own copy stays valid over
// the frames it waits.
platform::Routine LimitedChoice::WaitHideMotion(int frames, LimitedChoiceData entry) {
    // Frames under a menu or the backlog do not count.
    for (int counted = 0; counted < frames;) {
        co_await platform::NextFrame{};
        if (!MenuHost::IsOpenAnyMenu() && !BacklogShown()) ++counted;
    }
    int finalWait = 0;
    for (const auto& ref : motionObjects) {
        platform::SceneObject* o = ref.Get();
        if (!o) continue;
        if (auto* rect = o->GetComponent<RectMotion>()) rect->HideMotion();
        if (auto* blink = o->GetComponent<BlinkMotion>()) blink->HideMotion();
        if (AlphaMotion* alpha = PlainAlphaMotion(o)) {
            alpha->HideMotion();
            // The last listed object with a plain alpha motion sets the wait, so the order of
            // motionObjects matters: 5 + 10 followed by 0 + 20 waits 20 frames.
            finalWait = alpha->waitFrame + alpha->frameTime;
        }
    }
    if (finalWait > 0) co_await platform::Frames{finalWait};
    ChoiceMenuManager::SelectedLimitedChoiceData(entry);
    // The raycaster is found by way of this component, so this has to come before the owner is
    // destroyed.
    if (platform::GraphicRaycaster* r = UiMotionInputLock::RootRaycaster(this)) r->SetEnabled(true);
    platform::SceneObject::Destroy(Owner());
}

// choiceDatas and limitFrame are not bound here, so code has to fill in the entries, and any limit
// other than 480, before Start reads them.
void LimitedChoice::Bind(platform::Binder& b) {
    b.Value("readedColor", readedColor);
    b.Value("defaultColor", defaultColor);
    b.Refs("limitedButtons", limitedButtons);
    b.Refs("motionObjects", motionObjects);
    b.Value("longCountDown", longCountDown);
    b.Value("shortCountDown", shortCountDown);
    b.Value("lockFrame", lockFrame);
}

/*
 * Switches the phone's call face between its screens and keeps the little state that ringing and
 * answering need. SwitchScreen fills an Elements set for the requested mode and Show applies it to
 * the scene. Answering is the one delayed change: mode 1 after a ring starts Answer, which shows
 * the press and brings up the video chat some frames later. The whole face fades through
 * phoneMotion, apart from which screen is active, and names and wallpapers are written to several
 * screens at once so that they agree.
 */
#include "phone/PhoneCallController.h"

#include "content/StoryTrace.h"
#include "phone/OtherScreenContents.h"
#include "phone/PasscodeScreenController.h"
#include "phone/PhoneAlphaMotion.h"
#include "phone/PhoneCallCallingScreen.h"
#include "phone/PhoneCallIncomingScreen.h"
#include "phone/PhoneCallOption.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Accepts both scene objects and components: an object is switched directly, a component through
// its owner. The branch is chosen at compile time, so each type needs only the calls its own
// branch makes. An empty reference is skipped.
template <class T>
void SetActive(const platform::Ref<T>& ref, bool on) {
    if (T* t = ref.Get()) {
        if constexpr (std::is_same_v<T, platform::SceneObject>) {
            t->SetActive(on);
        } else {
            t->Owner()->SetActive(on);
        }
    }
}

void WriteText(const platform::Ref<platform::Text>& ref, const std::string& text) {
    if (platform::Text* t = ref.Get()) t->SetText(text);
}

}  // namespace

// The face starts transparent, whatever screens the scene has active.
void PhoneCallController::Awake() {
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->Clear();
}

void PhoneCallController::ShowPhone() {
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->ShowMotion();
}

void PhoneCallController::HidePhone() {
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->HideMotion(0);
}

// Goes to black first and then hides with hideWait (30) where HidePhone passes 0. Mode 2 also ends
// any ringing state.
void PhoneCallController::BlackOutHidePhone() {
    SwitchScreen(2);
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->HideMotion(hideWait);
}

// Writes each element, on or off, so a mode need only name what it shows. The accept and decline
// buttons are not part of the set and are handled by the modes that use them.
void PhoneCallController::Show(const Elements& on) {
    SetActive(recIcon, on.rec);
    SetActive(header, on.header);
    SetActive(headerBg, on.headerBg);
    SetActive(incomingScreen, on.incoming);
    SetActive(videochat, on.video);
    SetActive(cameraScreen, on.camera);
    SetActive(blackBG, on.black);
    SetActive(otherScreen, on.other);
    SetActive(callingScreen, on.calling);
    SetActive(contactScreen, on.contact);
    SetActive(passcodeScreen, on.passcode);
}

void PhoneCallController::StopAnswerWait() {
    // The handle is emptied after the stop, so a repeated call does nothing.
    if (answerWaitRoutine) StopRoutine(answerWaitRoutine);
    answerWaitRoutine = {};
}

// Modes that break share the tail, which applies the set and clears incoming. Modes that return
// early do so because they need extra steps after Show, or must leave incoming or the screens as
// they are; mode 99, for example, changes only the alpha.
void PhoneCallController::SwitchScreen(int mode) {
    if (StoryTrace::Enabled()) StoryTrace::Write("phone call mode " + std::to_string(mode));
    Elements e;
    PhoneCallIncomingScreen* ringing = incomingScreen.Get();
    PhoneCallCallingScreen* calling = callingScreen.Get();
    switch (mode) {
        case 0:
            // A second ring is the answer: the press shows first, then the screen rings afresh.
            if (incoming) {
                if (ringing) ringing->PushIconMotion(answerWait);
                incoming = false;
            } else {
                incoming = true;
            }
            e.header = e.headerBg = e.incoming = true;
            Show(e);
            SetActive(acceptObj, true);
            SetActive(declineObj, true);
            WriteText(buttomText, incomingText);
            if (ringing) ringing->Default();
            return;
        case 1:
            if (incoming) {
                // After mode 0 has set incoming, the first mode 1 leaves the ringing screen up and
                // starts the 15-frame wait. Clearing the flag means a mode 1 with no ring before
                // it takes the path below and shows the video chat at once.
                incoming = false;
                answerWaitRoutine = WaitIncoming(answerWait);
                return;
            }
            e.header = e.headerBg = e.video = true;
            break;
        case 3:
            e.rec = e.header = true;
            break;
        case 4:
            e.header = e.headerBg = e.camera = true;
            break;
        case 5:
            e.other = e.header = e.headerBg = true;
            break;
        case 6:
            // A pending Answer would otherwise hide this screen and bring up the video chat after
            // the call has ended.
            StopAnswerWait();
            e.header = e.headerBg = e.incoming = true;
            Show(e);
            // The ended screen reuses the incoming one without its two buttons and with a
            // different caption; mode 0 switches the buttons back on.
            SetActive(acceptObj, false);
            SetActive(declineObj, false);
            WriteText(buttomText, endText);
            incoming = true;
            if (ringing) ringing->Default();
            return;
        case 7:
        case 8:
            e.calling = e.header = e.headerBg = true;
            Show(e);
            if (calling) {
                // Mode 7 is still calling and offers hang-up, mode 8 got no answer and offers
                // redial. Both are written each time, so going from 7 to 8 swaps them.
                SetActive(calling->decline, mode == 7);
                SetActive(calling->redial, mode == 8);
                WriteText(calling->modeText, mode == 7 ? callingText : noAnsweringText);
            }
            incoming = false;
            return;
        case 9:
            e.contact = e.header = e.headerBg = true;
            break;
        case 99:
            // Opaque at once; a fade that still runs writes over it on its next step.
            if (platform::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1);
            return;
        case 100:
        case 101:
        case 102:
        case 103:
            e.passcode = e.header = e.headerBg = true;
            Show(e);
            // The passcode screens are numbered from 0, so mode 102 becomes 2, the active pad.
            if (PasscodeScreenController* pad = passcodeScreen.Get()) pad->SwitchScreen(mode - 100);
            incoming = false;
            return;
        default:  // 2 and anything unknown: black
            e.black = true;
            break;
    }
    Show(e);
    incoming = false;
}

// The handle goes to the caller and is stored only by SwitchScreen. StopAnswerWait cannot stop a
// wait started by a direct call.
platform::RoutineHandle PhoneCallController::WaitIncoming(int frame) {
    return StartRoutine(Answer(frame));
}

// The press animation gets the same frame count as the wait, so the screen changes as it ends. The
// other, calling, contact and passcode screens are not touched here, because the ringing screen
// that SwitchScreen starts this from has already turned them off.
platform::Routine PhoneCallController::Answer(int frame) {
    if (PhoneCallIncomingScreen* ringing = incomingScreen.Get()) ringing->PushIconMotion(frame);
    co_await platform::Frames{frame};
    SetActive(recIcon, false);
    SetActive(headerBg, true);
    SetActive(header, true);
    SetActive(incomingScreen, false);
    SetActive(videochat, true);
    SetActive(cameraScreen, false);
    SetActive(blackBG, false);
    if (StoryTrace::Enabled()) StoryTrace::Write("phone call answered");
}

// The calling screen's name is set even while that screen is hidden, so it is right when mode 7 or
// 8 shows it.
void PhoneCallController::SetText(const std::string& text) {
    WriteText(registeredName, text);
    WriteText(SpeakerName, text);
    if (PhoneCallCallingScreen* calling = callingScreen.Get()) WriteText(calling->nameText, text);
}

void PhoneCallController::SetPhoneBg(const std::string& fileName) {
    std::shared_ptr<platform::Sprite> sprite =
        PhoneCallOption::SearchSpriteName(phoneBgSprites, fileName);
    // A name that finds no sprite falls back to the default wallpaper. The one result then goes to
    // all three images, so changing screens does not change the background.
    if (!sprite) sprite = PhoneCallOption::SearchSpriteName(phoneBgSprites, defaultBg);
    if (platform::Image* bg = phoneBg.Get()) bg->SetSprite(sprite);
    if (OtherScreenContents* other = otherScreen.Get()) {
        if (platform::Image* bg = other->phoneBg.Get()) bg->SetSprite(sprite);
    }
    if (PhoneCallCallingScreen* calling = callingScreen.Get()) {
        if (platform::Image* bg = calling->phoneBg.Get()) bg->SetSprite(sprite);
    }
}

void PhoneCallController::SetLabelName(std::string successLabel, std::string failureLabel) {
    if (PasscodeScreenController* pad = passcodeScreen.Get()) {
        pad->SetLabelName(std::move(successLabel), std::move(failureLabel));
    }
}

void PhoneCallController::SetOptionIcon(int connectionVal, int wifiVal, int batteryVal,
                                        int et_tVal) {
    PhoneCallOption::SetOptionIcon(connection.Get(), wifi.Get(), battery.Get(), et_t.Get(),
                                   connectionVal, wifiVal, batteryVal, et_tVal);
}

// Resets to black with unknown names and makes the face transparent at once, without a fade.
void PhoneCallController::Clear() {
    SetActive(incomingScreen, false);
    SetActive(videochat, false);
    SetActive(cameraScreen, false);
    SetActive(blackBG, true);
    WriteText(registeredName, "UNKNOWN");
    WriteText(SpeakerName, "UNKNOWN");
    incoming = false;
    // Without this, an answer still waiting would bring the video chat back after the reset.
    StopAnswerWait();
    if (PasscodeScreenController* pad = passcodeScreen.Get()) pad->Clear();
    if (PhoneAlphaMotion* m = phoneMotion.Get()) m->Clear();
}

void PhoneCallController::Bind(platform::Binder& b) {
    b.Ref("phoneMotion", phoneMotion);
    b.Ref("incomingScreen", incomingScreen);
    b.Ref("videochat", videochat);
    b.Ref("cameraScreen", cameraScreen);
    b.Ref("contactScreen", contactScreen);
    b.Ref("blackBG", blackBG);
    b.Ref("header", header);
    b.Ref("headerBg", headerBg);
    b.Ref("recIcon", recIcon);
    b.Ref("otherScreen", otherScreen);
    b.Ref("callingScreen", callingScreen);
    b.Ref("passcodeScreen", passcodeScreen);
    b.Ref("phoneBg", phoneBg);
    b.Ref("registeredName", registeredName);
    b.Ref("SpeakerName", SpeakerName);
    b.Ref("connection", connection);
    b.Ref("wifi", wifi);
    b.Ref("battery", battery);
    b.Ref("et_t", et_t);
    b.Value("phoneBgSprites", phoneBgSprites);
    b.Ref("declineObj", declineObj);
    b.Ref("acceptObj", acceptObj);
    b.Ref("buttomText", buttomText);
    b.Ref("canvasGroup", canvasGroup);
}

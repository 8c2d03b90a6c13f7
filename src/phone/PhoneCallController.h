/*
 * Declares the controller behind the IPhoneCallEffect calls, together with the scene references it
 * works through. A mode becomes an Elements set that Show applies, while incoming and
 * answerWaitRoutine carry the ringing state from one SwitchScreen call to the next.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "presentation/effects/IPhoneCallEffect.h"

class OtherScreenContents;
class PasscodeScreenController;
class PhoneAlphaMotion;
class PhoneCallCallingScreen;
class PhoneCallIncomingScreen;
class PhoneCallOption;

namespace platform {
class Binder;
class CanvasGroup;
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace platform

// The phone's call face: incoming call, video call, call in progress, camera, other screen, call
// ended, calling, no answer, contacts and the passcode screens, one at a time (SwitchScreen).
// The named effect "PhoneCall" drives it; the story never waits for it.
class PhoneCallController final : public platform::Component, public IPhoneCallEffect {
public:
    // Passed to HideMotion when the phone blacks out before it hides.
    static constexpr int hideWait = 30;
    // Looked up in phoneBgSprites when the requested wallpaper is not found there.
    static constexpr const char* defaultBg = "phone-screen01";
    static constexpr const char* incomingText = "Cell Phone";
    static constexpr const char* endText = "call ended";
    static constexpr const char* callingText = "calling...";
    static constexpr const char* noAnsweringText = "no answering";
    // Frames between the press on the accept icon and the video chat.
    static constexpr int answerWait = 15;

    void ShowPhone() override;
    void HidePhone() override;
    void BlackOutHidePhone() override;
    void SwitchScreen(int mode) override;
    void SetText(const std::string& text) override;
    void SetPhoneBg(const std::string& fileName) override;
    void SetLabelName(std::string successLabel, std::string failureLabel) override;
    void SetOptionIcon(int connectionVal, int wifiVal, int batteryVal, int et_tVal) override;
    void Clear() override;
    // Shows the press, waits the given frames and then brings up the video chat. The caller keeps
    // the handle if it may need to stop the wait.
    platform::RoutineHandle WaitIncoming(int frame);

    bool Incoming() const { return incoming; }
    // Empty until a ring is answered through SwitchScreen. It keeps its value after the wait has
    // run out, until StopAnswerWait resets it, so a set handle does not prove that a wait is still
    // going.
    platform::RoutineHandle AnswerWait() const { return answerWaitRoutine; }

    void Bind(platform::Binder& b);

    platform::Ref<PhoneAlphaMotion> phoneMotion;
    platform::Ref<PhoneCallIncomingScreen> incomingScreen;
    platform::Ref<platform::SceneObject> videochat;
    platform::Ref<platform::SceneObject> cameraScreen;
    platform::Ref<platform::SceneObject> contactScreen;
    platform::Ref<platform::SceneObject> blackBG;
    platform::Ref<platform::SceneObject> header;
    platform::Ref<platform::SceneObject> headerBg;
    platform::Ref<platform::SceneObject> recIcon;
    platform::Ref<OtherScreenContents> otherScreen;
    platform::Ref<PhoneCallCallingScreen> callingScreen;
    platform::Ref<PasscodeScreenController> passcodeScreen;
    platform::Ref<platform::Image> phoneBg;
    platform::Ref<platform::Text> registeredName;
    platform::Ref<platform::Text> SpeakerName;
    platform::Ref<PhoneCallOption> connection;
    platform::Ref<PhoneCallOption> wifi;
    platform::Ref<PhoneCallOption> battery;
    platform::Ref<PhoneCallOption> et_t;
    // The wallpapers SetPhoneBg can choose from, searched by sprite name.
    std::vector<std::shared_ptr<platform::Sprite>> phoneBgSprites;
    // Both buttons are switched by modes 0 and 6 only: on while ringing, off once the call has
    // ended.
    platform::Ref<platform::SceneObject> declineObj;
    platform::Ref<platform::SceneObject> acceptObj;
    platform::Ref<platform::Text> buttomText;
    // Written directly by mode 99, past phoneMotion, to make the face opaque without a fade.
    platform::Ref<platform::CanvasGroup> canvasGroup;

protected:
    void Awake() override;

private:
    // The screen elements, in the order the mode table lists them.
    struct Elements {
        // Everything defaults to off, so a new element must be added both here and in Show, or it
        // will stay as the last screen left it.
        bool rec = false, header = false, headerBg = false, incoming = false, video = false,
             camera = false, black = false, other = false, calling = false, contact = false,
             passcode = false;
    };
    void Show(const Elements& on);
    void StopAnswerWait();
    platform::Routine Answer(int frame);

    // Set by a first ring; it decides whether mode 1 waits or shows the video chat at once.
    bool incoming = false;
    platform::RoutineHandle answerWaitRoutine;
};

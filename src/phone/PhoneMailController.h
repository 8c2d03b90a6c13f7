#pragma once

#include <memory>
#include <string>
#include <vector>

#include "phone/IconType.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "presentation/effects/IPhoneMailEffect.h"

class LockScreenContents;
class MailScreenContents;
class OtherScreenContents;
class PhoneAlphaMotion;
class PhoneCallOption;
class TidereachContents;

namespace platform {
class Binder;
class SceneObject;
class Sprite;
}  // namespace platform

// The phone's message face: the lock screen with its notification pop-ups, the mail thread, the
// finale's app with its direct-message thread, and the other screen with the send-mail window.
// The named effect "PhoneMail" drives it; while it is shown (phoneActive) the story's waits run
// faster in the fast reading modes.
class PhoneMailController final : public platform::Component, public IPhoneMailEffect {
public:
    static constexpr int hideWait = 30;
    static constexpr const char* defaultBg = "mail-screen01";
    static constexpr const char* mailImageName = "mailText_0606_02_01";
    static constexpr size_t summaryLimit = 17;

    // Class-wide: the message face is shown; the factor on the length of bubble motions.
    static inline bool phoneActive = false;
    static inline float speedVal = 1;

    void ShowPhone() override;
    void HidePhone() override;
    void BlackOutHidePhone() override;
    void SwitchScreen(int mode) override;
    void SetScreenBg(const std::string& fileName) override;
    void SetNameText(const std::string& text) override;
    void SetSummaryText(const std::string& text) override;
    void SetOptionIcon(int connectionVal, int wifiVal, int batteryVal, int et_tVal) override;
    void PopSendMailWindow() override;
    void Clear() override;

    void AddMail(IconType type, bool left, const std::string& fileName);
    void AddMailNoMotion(IconType type, bool left, const std::string& fileName);
    void AddDm(IconType type, bool left, const std::string& fileName);
    void AddDmNoMotion(IconType type, bool left, const std::string& fileName);
    void PopThreePointLeader(bool left) override;
    void PopDmThreePointLeader(bool left) override;
    static bool SearchFileName(const std::string& fileName);
    void SetSpeedVal(float value) override { speedVal = value; }
    void AddMessage(int mailMode, int32_t icon, bool left, const std::string& fileName) override;

    // The typing indicator now shown, in either thread, or nullptr.
    platform::SceneObject* ThreePointLeader() const { return threePointLeader.Get(); }
    platform::SceneObject* MailParent() const;
    platform::SceneObject* DmParent() const;

    void Bind(platform::Binder& b);

    platform::Ref<PhoneAlphaMotion> phoneMotion;
    platform::Ref<LockScreenContents> lockScreen;
    platform::Ref<MailScreenContents> mailScreen;
    platform::Ref<TidereachContents> tideReachScreen;
    platform::Ref<OtherScreenContents> otherScreen;
    platform::Ref<platform::SceneObject> header;
    platform::Ref<platform::SceneObject> blackBG;
    platform::Ref<PhoneCallOption> connection;
    platform::Ref<PhoneCallOption> wifi;
    platform::Ref<PhoneCallOption> battery;
    platform::Ref<PhoneCallOption> et_t;
    std::vector<std::shared_ptr<platform::Sprite>> phoneBgSprites;

    platform::Template leftMailTemplate;
    platform::Template rightMailTemplate;
    platform::Template leftMailNoMotionTemplate;
    platform::Template rightMailNoMotionTemplate;
    platform::Template threePointLeaderTemplate;
    platform::Template threePointLeaderTemplate2;
    platform::Template mailImageTemplate;
    std::vector<std::shared_ptr<platform::Sprite>> iconSprites;

protected:
    void Awake() override;

private:
    enum class Thread { Mail, Dm };
    void Switch(int mode);
    void Add(Thread thread, bool motion, IconType type, bool left, const std::string& fileName);
    void AddImage(IconType type);
    void PopLeader(Thread thread, bool left);
    void RemoveLeader();
    std::shared_ptr<platform::Sprite> Icon(IconType type) const;

    platform::Ref<platform::SceneObject> threePointLeader;
};

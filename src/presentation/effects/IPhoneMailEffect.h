#pragma once

#include <cstdint>
#include <string>

// The phone's message face as the named effect "PhoneMail" drives it. The face (src/phone)
// implements it; the story screen's data binds it to the effect dispatcher.
class IPhoneMailEffect {
public:
    virtual void SwitchScreen(int mode) = 0;
    virtual void ShowPhone() = 0;
    virtual void HidePhone() = 0;
    virtual void BlackOutHidePhone() = 0;
    virtual void SetNameText(const std::string& text) = 0;
    virtual void SetSummaryText(const std::string& text) = 0;
    virtual void SetScreenBg(const std::string& fileName) = 0;
    virtual void PopSendMailWindow() = 0;
    virtual void SetOptionIcon(int connectionVal, int wifiVal, int batteryVal, int et_tVal) = 0;
    virtual void Clear() = 0;
    // The factor on the length of the bubbles' motions, set before each message.
    virtual void SetSpeedVal(float value) = 0;
    // A message of the thread: mailMode 0 mail, 1 direct message, 2 and 3 the same without
    // motion; icon is the sender icon (0 .. 12).
    virtual void AddMessage(int mailMode, int32_t icon, bool left, const std::string& fileName) = 0;
    virtual void PopThreePointLeader(bool left) = 0;
    virtual void PopDmThreePointLeader(bool left) = 0;

protected:
    ~IPhoneMailEffect() = default;
};

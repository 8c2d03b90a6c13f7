#pragma once

#include <string>

// The phone's call face as the named effect "PhoneCall" drives it. The face (src/phone)
// implements it; the story screen's data binds it to the effect dispatcher.
class IPhoneCallEffect {
public:
    virtual void SwitchScreen(int mode) = 0;
    virtual void ShowPhone() = 0;
    virtual void HidePhone() = 0;
    virtual void BlackOutHidePhone() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetPhoneBg(const std::string& fileName) = 0;
    virtual void SetLabelName(std::string successLabel, std::string failureLabel) = 0;
    virtual void SetOptionIcon(int connectionVal, int wifiVal, int batteryVal, int et_tVal) = 0;
    virtual void Clear() = 0;

protected:
    ~IPhoneCallEffect() = default;
};

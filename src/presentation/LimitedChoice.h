#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "presentation/LimitedChoiceData.h"

namespace platform {
class AudioClip;
class AudioSource;
class Binder;
class SceneObject;
class Selectable;
}  // namespace platform

// The timed choice: one button per entry that is not the time-out entry, a countdown sound
// while it waits, and a gauge (LimitGauge) that counts the time down. Deciding or running out
// of time hides the buttons and the choice's motions, reports the entry and destroys the choice.
// Everything holds still while a menu, the backlog or a dialog is over it.
class LimitedChoice final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr float defaultButtonAlpha = 0.5f;
    // Limits up to this many frames take the short countdown clip.
    static constexpr int ShortCountDownFrames = 600;

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // The time is up: the time-out entry (or the first) is reported after the hide motions.
    void TimeOutChoice();
    void ClearButton();
    bool Selected() const { return selected; }
    // The story's first sound-effect source, which plays the countdown.
    static platform::AudioSource* CountdownSource();
    bool HoldsCountdown(const platform::AudioSource* source) const;

    void Bind(platform::Binder& b);

    platform::Color readedColor = platform::Color::FromBytes(234, 187, 1, 255);
    platform::Color defaultColor = platform::Color::FromBytes(0, 0, 0, 255);
    std::vector<platform::Ref<platform::Selectable>> limitedButtons;
    std::vector<LimitedChoiceData> choiceDatas;
    int limitFrame = 480;
    std::vector<platform::Ref<platform::SceneObject>> motionObjects;
    std::shared_ptr<platform::AudioClip> longCountDown;
    std::shared_ptr<platform::AudioClip> shortCountDown;
    bool first = true;
    bool firstInput = false;
    int lockFrame = 5;
    bool selected = false;
    // Set at the time-out; nothing reads it.
    bool timeOut = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The buttons that show an entry: button i shows entry entryOf[i].
    size_t ShownCount() const { return entryOf.size(); }
    void PlayCountdown();
    platform::Routine WaitHide(int frames);
    platform::Routine WaitHideMotion(int frames, LimitedChoiceData entry);

    std::vector<size_t> entryOf;
};

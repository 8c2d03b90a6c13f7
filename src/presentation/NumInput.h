#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class IStoryInsertListener;

namespace platform {
class AudioClip;
class AudioSource;
class Binder;
class Image;
class Selectable;
class Sprite;
}  // namespace platform

// A story insert: a four-digit keypad with a ticking timer. The digit being entered blinks;
// Enter checks a full code after a second, during which all digits blink together. The right
// code stops the timer, holds for five seconds and hands the story back; a wrong one clears
// the code for another try.
class NumInput final : public platform::Component {
public:
    static constexpr int DIGIT_NUM = 4;
    static constexpr int BlinkFrames = 4;
    static constexpr double CheckSeconds = 1.0;
    static constexpr double HoldSeconds = 5.0;

    void Bind(platform::Binder& b);

    void InitExtra();
    void SetNum(int digit, int num);
    void SetButtonsEnabled(bool enable);
    void OnClickNumButton(int num);
    void OnClickEnterButton();
    void OnClickDeleteButton();
    void PlaySE(const std::shared_ptr<platform::AudioClip>& clip);
    void EndExtra();

    int Ptr() const { return ptr; }
    bool IsChecking() const { return isChecking; }
    const std::array<int, DIGIT_NUM>& Nums() const { return nums; }

    platform::Ref<IStoryInsertListener> adv;
    std::shared_ptr<platform::AudioClip> timerSound;
    std::shared_ptr<platform::AudioClip> clickSound;
    std::shared_ptr<platform::AudioClip> inputAcceptedSound;
    std::shared_ptr<platform::AudioClip> correctSound;
    std::shared_ptr<platform::AudioClip> incorrectSound;
    platform::Ref<platform::AudioSource> audioSourceSingle;
    platform::Ref<platform::AudioSource> audioSourceLoop;
    std::vector<platform::Ref<platform::Image>> digitDisplays;
    std::vector<std::shared_ptr<platform::Sprite>> digitSprites;
    std::shared_ptr<platform::Sprite> digitSpriteBase;
    std::vector<platform::Ref<platform::Selectable>> buttons;
    // The code that opens it, digit by digit (authored).
    std::array<int, DIGIT_NUM> code{1, 2, 2, 8};

protected:
    void Update() override;

private:
    void Show(int digit, bool blank);
    platform::Routine Check();

    std::array<int, DIGIT_NUM> nums{};
    int ptr = 0;
    int frame = 0;
    bool isChecking = false;
};

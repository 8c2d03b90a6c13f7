/*
 * Takes digits into nums at ptr and compares the full set with code. InitExtra must run first to
 * reset the state and start the timer; clicks then fill or clear places until Enter starts the
 * Check routine, which ends in EndExtra or in a cleared keypad. ptr is the number of places
 * filled, 0 to 4, and is what tells a typed 0 from an empty place, as both hold the same number.
 * Update redraws the digits each frame for the blinking.
 */
#include "presentation/NumInput.h"

#include <string>

#include "content/StoryTrace.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "presentation/IStoryInsertListener.h"
#include "presentation/OlderChoiceWindows.h"

namespace {

void Trace(const std::string& what) {
    if (StoryTrace::Enabled()) StoryTrace::Write("insert NumInput " + what);
}

}  // namespace

void NumInput::Bind(platform::Binder& b) {
    b.OptionalRef("adv", adv);
    b.Value("timerSound", timerSound);
    b.Value("clickSound", clickSound);
    b.Value("inputAcceptedSound", inputAcceptedSound);
    b.Value("correctSound", correctSound);
    b.Value("incorrectSound", incorrectSound);
    b.OptionalRef("audioSourceSingle", audioSourceSingle);
    b.OptionalRef("audioSourceLoop", audioSourceLoop);
    b.Refs("digitDisplays", digitDisplays);
    b.Value("digitSprites", digitSprites);
    b.Value("digitSpriteBase", digitSpriteBase);
    b.Refs("buttons", buttons);
    b.Value("code", code);
    b.Method("InitExtra", [this] { InitExtra(); });
    b.Method<int>("OnClickNumButton", [this](int num) { OnClickNumButton(num); });
    b.Method("OnClickEnterButton", [this] { OnClickEnterButton(); });
    b.Method("OnClickDeleteButton", [this] { OnClickDeleteButton(); });
}

void NumInput::InitExtra() {
    Owner()->SetActive(true);
    for (int d = 0; d < DIGIT_NUM; ++d)
        SetNum(d, 0);
    isChecking = false;
    ptr = 0;
    frame = 0;
    // A correct code leaves the buttons disabled, so without this a second run of the insert would
    // take no clicks.
    SetButtonsEnabled(true);
    if (platform::AudioSource* loop = audioSourceLoop.Get()) {
        loop->SetClip(timerSound);
        loop->Play();
    }
    Trace("start");
}

void NumInput::Show(int digit, bool blank) {
    if (static_cast<size_t>(digit) >= digitDisplays.size()) return;
    platform::Image* display = digitDisplays[static_cast<size_t>(digit)].Get();
    if (!display) return;
    // A number without a picture falls back to digitSpriteBase; a negative one becomes a huge
    // size_t and lands there too.
    const auto num = static_cast<size_t>(nums[static_cast<size_t>(digit)]);
    const std::shared_ptr<platform::Sprite>& sprite =
        blank ? digitSpriteBase : (num < digitSprites.size() ? digitSprites[num] : digitSpriteBase);
    // Update comes here for each place every frame, so an unchanged sprite is not set again.
    if (display->GetSprite() != sprite) display->SetSprite(sprite);
}

void NumInput::SetNum(int digit, int num) {
    if (digit < 0 || digit >= DIGIT_NUM) return;
    nums[static_cast<size_t>(digit)] = num;
    Show(digit, false);
}

void NumInput::SetButtonsEnabled(bool enable) {
    for (const auto& button : buttons) {
        if (button) button->SetInteractable(enable);
    }
}

void NumInput::PlaySE(const std::shared_ptr<platform::AudioClip>& clip) {
    platform::AudioSource* source = audioSourceSingle.Get();
    if (!source || !clip) return;
    Trace("se " + clip->Name());
    source->SetVolume(OlderChoiceWindows::SoundVolume());
    source->PlayOneShot(clip);
}

// The click sounds even when the digit is refused; the second sound marks one that was taken.
// After the fourth digit ptr is 4 and further ones are ignored until a delete.
void NumInput::OnClickNumButton(int num) {
    PlaySE(clickSound);
    if (ptr > DIGIT_NUM - 1) return;
    PlaySE(inputAcceptedSound);
    SetNum(ptr, num);
    ++ptr;
}

void NumInput::OnClickEnterButton() {
    PlaySE(clickSound);
    if (ptr != DIGIT_NUM || isChecking) return;
    PlaySE(inputAcceptedSound);
    isChecking = true;
    // The buttons go off so that no key changes nums while Check waits.
    SetButtonsEnabled(false);
    StartRoutine(Check());
}

void NumInput::OnClickDeleteButton() {
    PlaySE(clickSound);
    if (ptr <= 0) return;
    PlaySE(inputAcceptedSound);
    --ptr;
    SetNum(ptr, 0);
}

platform::Routine NumInput::Check() {
    co_await platform::Seconds{CheckSeconds};
    if (nums == code) {
        Trace("correct");
        PlaySE(correctSound);
        if (platform::AudioSource* loop = audioSourceLoop.Get()) loop->Stop();
        // Cleared before the hold so that the digits stop blinking: ptr is still 4, which matches
        // no place. The buttons stay disabled through the hold.
        isChecking = false;
        co_await platform::Seconds{HoldSeconds};
        EndExtra();
        co_return;
    }
    Trace("incorrect");
    PlaySE(incorrectSound);
    for (int d = 0; d < DIGIT_NUM; ++d)
        SetNum(d, 0);
    ptr = 0;
    isChecking = false;
    SetButtonsEnabled(true);
}

void NumInput::EndExtra() {
    Owner()->SetActive(false);
    if (platform::AudioSource* loop = audioSourceLoop.Get()) {
        loop->Stop();
        loop->SetClip(nullptr);
    }
    Trace("end");
    if (IStoryInsertListener* story = IStoryInsertListener::Resolve(adv)) story->EndExtra();
}

void NumInput::Update() {
    frame = (frame + 1) % BlinkFrames;
    // frame runs 1, 2, 3, 0, so a blinking digit is blank in one frame out of four.
    const bool blank = frame == 0;
    for (int d = 0; d < DIGIT_NUM; ++d)
        Show(d, blank && (isChecking || d == ptr));
}

#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "presentation/SlotChoiceWindow.h"

namespace platform {
class AudioClip;
class Binder;
}  // namespace platform

// An earlier choice window: a vertical list of up to four entries that slide in from the left
// one after another and are picked with the story buttons (Up, Down, Ok). An entry for a
// character flashes in that character's colour when decided. Nothing in the script opens it;
// a scene may hold it, and it stays hidden and idle until Begin, Text and End are called.
class SelectText2 final : public SlotChoiceWindow {
public:
    static constexpr int HiddenX = -960;
    static constexpr int SlideFrames = 30;
    static constexpr int SlotStagger = 5;
    static constexpr int EffectFrames = 20;

    void Bind(platform::Binder& b);

    void Begin();
    void Text(int32_t textID, int32_t labelID);
    void Text(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID);
    void End();

    int32_t EffectFrame() const { return effectFrame; }
    // Local y of slot i among n entries (y up).
    static int32_t SlotY(int32_t i, int32_t n) { return 40 * n + 40 - 80 * i; }

    std::shared_ptr<platform::AudioClip> loveSe;

protected:
    void Awake() override;
    void Update() override;
    void ApplyHided() override;
    void StartHiding() override;

private:
    bool AddEntry(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID);
    void StartShowing();
    void Focus(int32_t i);
    void Decide();

    std::array<int32_t, SlotCount> choiceLoveWho{};
    std::array<int32_t, SlotCount> choiceLoveValue{};
    int32_t effectFrame = -1;
};

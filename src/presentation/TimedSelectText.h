#pragma once

#include <array>
#include <cstdint>

#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "presentation/SlotChoiceWindow.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// An earlier timed choice: up to four entries in fixed places around a circular timer (above,
// right, left, below, picked with Up, Right, Left, Down), some coming in only after a delay.
// When the time runs out the top entry is taken. Nothing in the script opens it; a scene may
// hold it, and it stays hidden and idle until Begin, Text and End are called.
class TimedSelectText final : public SlotChoiceWindow {
public:
    static constexpr int SlideFrames = 30;
    static constexpr int CircleScaleFrames = 45;
    static constexpr int CircleFadeFrames = 30;
    static constexpr int CursorOffsetX = -145;
    // Local places of the four slots (y up), shown and hidden.
    static constexpr std::array<platform::Vector2, SlotCount> shownPos{
        {{0, 190}, {270, 70}, {-270, 70}, {0, -50}}};
    static constexpr std::array<platform::Vector2, SlotCount> hiddenPos{
        {{0, 310}, {660, 70}, {-660, 70}, {0, -310}}};

    void Bind(platform::Binder& b);

    // A choice of `timeLimit` seconds.
    void Begin(int32_t timeLimit);
    // An entry that comes in `delay` seconds after the choice shows.
    void Text(int32_t textID, int32_t labelID, int32_t delay);
    void End();

    int32_t ElapsedFrame() const { return elapsedFrame; }
    int32_t TimeLimit() const { return timeLimit; }

    platform::Ref<platform::Image> circleImage;

protected:
    void Awake() override;
    void Update() override;
    void ApplyHided() override;
    void StartHiding() override;

private:
    void ComeIn(int32_t i);
    // The slot has an entry that has come in.
    bool IsIn(int32_t i) const;
    void Focus(int32_t i);
    void Decide();

    std::array<int32_t, SlotCount> delay{};
    std::array<bool, SlotCount> in{};
    MoveAnim2 circleScale;
    AlphaAnim2 circleAlpha;
    int32_t timeLimit = 0;  // frames
    int32_t elapsedFrame = -1;
    bool timeUpFocused = false;
};

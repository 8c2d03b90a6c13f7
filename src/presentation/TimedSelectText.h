#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class Cursor;
class IChoiceMenuListener;

namespace platform {
class AudioClip;
class AudioSource;
class Binder;
class Image;
class Sprite;
class Text;
}  // namespace platform

// An earlier timed choice: up to four entries in fixed places around a circular timer (above,
// right, left, below, picked with Up, Right, Left, Down), some coming in only after a delay.
// When the time runs out the top entry is taken. Nothing in the script opens it; a scene may
// hold it, and it stays hidden and idle until Begin, Text and End are called.
class TimedSelectText final : public platform::Component {
public:
    enum class Phase : int32_t { Hided = 0, Showing = 1, Showed = 2, Decided = 3, Hiding = 4 };

    static constexpr int SlotCount = 4;
    static constexpr int SlideFrames = 30;
    static constexpr int CircleScaleFrames = 45;
    static constexpr int CircleFadeFrames = 30;
    static constexpr int CursorOffsetX = -145;
    // Local places of the four slots (y up), shown and hidden.
    static constexpr std::array<platform::Vector2, SlotCount> shownPos{
        {{0, 190}, {270, 70}, {-270, 70}, {0, -50}}};
    static constexpr std::array<platform::Vector2, SlotCount> hiddenPos{
        {{0, 310}, {660, 70}, {-660, 70}, {0, -310}}};
    static inline const platform::Color clear{1, 1, 1, 0};

    void Bind(platform::Binder& b);

    // A choice of `timeLimit` seconds.
    void Begin(int32_t timeLimit);
    // An entry that comes in `delay` seconds after the choice shows.
    void Text(int32_t textID, int32_t labelID, int32_t delay);
    void End();

    Phase CurrentPhase() const { return phase; }
    int32_t ChoisePtr() const { return choisePtr; }
    int32_t FocusedPtr() const { return focusedPtr; }
    int32_t ElapsedFrame() const { return elapsedFrame; }
    int32_t TimeLimit() const { return timeLimit; }
    bool SelectWait() const { return selectWait; }

    platform::Ref<IChoiceMenuListener> main;
    platform::Ref<Cursor> cursor;
    std::vector<platform::Ref<platform::Image>> selectWindow;
    std::vector<platform::Ref<platform::Text>> selectText;
    platform::Ref<platform::Image> circleImage;
    std::shared_ptr<platform::Sprite> notFocused;
    std::shared_ptr<platform::Sprite> focused;
    std::shared_ptr<platform::AudioClip> selectSe;
    std::shared_ptr<platform::AudioClip> decideSe;
    platform::Ref<platform::AudioSource> se;
    platform::Color alreadyChosenColor = platform::Color::FromBytes(234, 187, 1, 255);

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyHided();
    void ComeIn(int32_t i);
    void StartHiding();
    // The slot has an entry that has come in.
    bool IsIn(int32_t i) const;
    void Focus(int32_t i);
    void Decide();
    bool AllSlotTweensEnded() const;
    void PlaySe(const std::shared_ptr<platform::AudioClip>& clip);
    IChoiceMenuListener* Story() const;

    std::array<int32_t, SlotCount> choiceTextId{};
    std::array<int32_t, SlotCount> choiceLabel{};
    std::array<int32_t, SlotCount> delay{};
    std::array<bool, SlotCount> in{};
    std::array<MoveAnim2, SlotCount> move;
    std::array<AlphaAnim2, SlotCount> alpha;
    MoveAnim2 circleScale;
    AlphaAnim2 circleAlpha;
    int32_t timeLimit = 0;  // frames
    int32_t elapsedFrame = -1;
    int32_t choisePtr = 0;
    int32_t focusedPtr = -1;
    bool timeUpFocused = false;
    Phase phase = Phase::Hided;
    bool selectWait = false;
};

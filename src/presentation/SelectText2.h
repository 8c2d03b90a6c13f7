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

// An earlier choice window: a vertical list of up to four entries that slide in from the left
// one after another and are picked with the story buttons (Up, Down, Ok). An entry for a
// character flashes in that character's colour when decided. Nothing in the script opens it;
// a scene may hold it, and it stays hidden and idle until Begin, Text and End are called.
class SelectText2 final : public platform::Component {
public:
    enum class Phase : int32_t { Hided = 0, Showing = 1, Showed = 2, Decided = 3, Hiding = 4 };

    static constexpr int SlotCount = 4;
    static constexpr int HiddenX = -960;
    static constexpr int SlideFrames = 30;
    static constexpr int SlotStagger = 5;
    static constexpr int EffectFrames = 20;
    // Every slot is transparent white while hidden.
    static inline const platform::Color clear{1, 1, 1, 0};

    void Bind(platform::Binder& b);

    void Begin();
    void Text(int32_t textID, int32_t labelID);
    void Text(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID);
    void End();

    Phase CurrentPhase() const { return phase; }
    int32_t ChoisePtr() const { return choisePtr; }
    int32_t FocusedPtr() const { return focusedPtr; }
    int32_t EffectFrame() const { return effectFrame; }
    bool SelectWait() const { return selectWait; }
    // Local y of slot i among n entries (y up).
    static int32_t SlotY(int32_t i, int32_t n) { return 40 * n + 40 - 80 * i; }

    platform::Ref<IChoiceMenuListener> main;
    platform::Ref<Cursor> cursor;
    std::vector<platform::Ref<platform::Image>> selectWindow;
    std::vector<platform::Ref<platform::Text>> selectText;
    std::shared_ptr<platform::Sprite> notFocused;
    std::shared_ptr<platform::Sprite> focused;
    std::shared_ptr<platform::AudioClip> selectSe;
    std::shared_ptr<platform::AudioClip> decideSe;
    std::shared_ptr<platform::AudioClip> loveSe;
    platform::Ref<platform::AudioSource> se;
    platform::Color alreadyChosenColor = platform::Color::FromBytes(234, 187, 1, 255);

protected:
    void Awake() override;
    void Update() override;

private:
    bool AddEntry(int32_t loveWho, int32_t loveValue, int32_t textID, int32_t labelID);
    void ApplyHided();
    void StartShowing();
    void StartHiding();
    void Focus(int32_t i);
    void Decide();
    bool AllTweensEnded() const;
    void PlaySe(const std::shared_ptr<platform::AudioClip>& clip);
    IChoiceMenuListener* Story() const;

    std::array<int32_t, SlotCount> choiceTextId{};
    std::array<int32_t, SlotCount> choiceLabel{};
    std::array<int32_t, SlotCount> choiceLoveWho{};
    std::array<int32_t, SlotCount> choiceLoveValue{};
    std::array<MoveAnim2, SlotCount> move;
    std::array<AlphaAnim2, SlotCount> alpha;
    int32_t choisePtr = 0;
    int32_t focusedPtr = -1;
    int32_t effectFrame = -1;
    Phase phase = Phase::Hided;
    bool selectWait = false;
};

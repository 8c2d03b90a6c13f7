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

// What the earlier choice windows (SelectText2, TimedSelectText) share: four slots, each a
// window image with its text, that move and fade on their own; the entries written into them;
// the focus sprites and sounds; and the close that waits for the cursor, hides the slots and
// reports the decided entry's label to the story.
class SlotChoiceWindow : public platform::Component {
public:
    enum class Phase : int32_t { Hided = 0, Showing = 1, Showed = 2, Decided = 3, Hiding = 4 };

    static constexpr int SlotCount = 4;
    // Every slot is transparent white while hidden.
    static inline const platform::Color clear{1, 1, 1, 0};

    Phase CurrentPhase() const { return phase; }
    int32_t ChoisePtr() const { return choisePtr; }
    int32_t FocusedPtr() const { return focusedPtr; }
    bool SelectWait() const { return selectWait; }

    platform::Ref<IChoiceMenuListener> main;
    platform::Ref<Cursor> cursor;
    std::vector<platform::Ref<platform::Image>> selectWindow;
    std::vector<platform::Ref<platform::Text>> selectText;
    std::shared_ptr<platform::Sprite> notFocused;
    std::shared_ptr<platform::Sprite> focused;
    std::shared_ptr<platform::AudioClip> selectSe;
    std::shared_ptr<platform::AudioClip> decideSe;
    platform::Ref<platform::AudioSource> se;
    platform::Color alreadyChosenColor = platform::Color::FromBytes(234, 187, 1, 255);

protected:
    // The fields above.
    void BindSlots(platform::Binder& b);
    // Four slots, each image with a material of its own and its move and fade aimed at it.
    void WireSlots();
    // Writes the entry into the next free slot and shows its window; the slot's index, or -1
    // (logged as `owner`.Text) when all four are taken.
    int32_t AddSlot(const char* owner, int32_t textID, int32_t labelID);
    // Slot i takes the focused sprite, the others the plain one, with the select sound.
    void FocusSlot(int32_t i);
    // The focused entry is logged as chosen and marked read, and the story's input may
    // override again while the window closes.
    void MarkDecided();
    void UpdateSlotTweens();
    bool AllSlotTweensEnded() const;
    // Once the cursor has gone, the slots hide.
    void HideWhenCursorGone();
    // The slots have hidden: all is as before Begin, and the decided entry's label goes to
    // the story.
    void FinishHiding();
    void PlaySe(const std::shared_ptr<platform::AudioClip>& clip);

    // Every slot back in its hidden place, transparent and off.
    virtual void ApplyHided() = 0;
    virtual void StartHiding() = 0;

    std::array<int32_t, SlotCount> choiceTextId{};
    std::array<int32_t, SlotCount> choiceLabel{};
    std::array<MoveAnim2, SlotCount> move;
    std::array<AlphaAnim2, SlotCount> alpha;
    int32_t choisePtr = 0;
    int32_t focusedPtr = -1;
    Phase phase = Phase::Hided;
    bool selectWait = false;

private:
    IChoiceMenuListener* Story() const;
};

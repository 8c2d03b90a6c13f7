#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace platform {
class Binder;
class Image;
class Sprite;
}  // namespace platform

// The story screen's wait marker: it blinks beside a message revealed to its end, stands
// transparent where a choice collects the player's answer, and flashes in a character's colour
// when a choice for that character is decided.
class Cursor final : public platform::Component {
public:
    enum class Mode : int32_t {
        Hidden = 0,
        TextWait = 1,
        SelectWait = 2,
        TimedSelectWait = 3,
        Decided = 4,
    };

    Cursor();
    ~Cursor() override;

    void Bind(platform::Binder& b);

    void ChangeMode(Mode next);
    // Moves the cursor to a choice line (only while a choice waits).
    void Select(int32_t y);
    // Moves the cursor to a timed choice's slot (only while a timed choice waits).
    void Select(int32_t x, int32_t y);
    void DecisionLove(int32_t who);
    bool IsHidden() const { return mode == Mode::Hidden; }

    platform::Ref<platform::Image> image;
    std::shared_ptr<platform::Sprite> normal;
    std::shared_ptr<platform::Sprite> white;
    platform::Vector2 textWaitPos;
    platform::Vector2 selectWaitPos;
    std::vector<platform::Color> loversColors;
    Mode mode = Mode::Hidden;
    MoveAnim2 move;
    AlphaAnim2 alpha;

protected:
    void Awake() override;
    void Update() override;

private:
    void Place(platform::Vector2 position);
    void SetColor(const platform::Color& color);
};

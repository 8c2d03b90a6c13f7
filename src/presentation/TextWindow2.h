#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/script/base/Sk2.h"
#include "motion/AlphaAnim2.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class Cursor;
class ITextWindow2Listener;
class Sound2;

namespace platform {
class Binder;
class Image;
class Sprite;
class Text;
}  // namespace platform

// The story screen's message window: the window base and the name plate, the message revealed
// character by character, the speaker's name, the four reading modes with their icon and a
// short-lived indicator, the colour of text already read, hiding with Cancel, cutting a movie
// seen before, and the advance that marks the text read and resumes the interpreter.
class TextWindow2 final : public platform::Component {
public:
    enum class Mode : int32_t {
        Normal = 0,   // advance on OK only
        Auto = 1,     // advance by itself once revealed and the voice has ended
        Skip = 2,     // text already read shows at once and advances by itself
        NonStop = 3,  // every text shows at once and advances by itself
    };

    // Anchored positions of the message text (y grows upward).
    static constexpr platform::Vector2 defaultAnchoredPosition{-350, 135};
    static constexpr platform::Vector2 bottomAnchoredPosition{-350, 135};
    static constexpr platform::Vector2 middleAnchoredPosition{0, 135};

    TextWindow2();
    ~TextWindow2() override;

    void Bind(platform::Binder& b);

    void ShowMessage(int32_t textID, bool animSkip);
    void Text(int32_t textID, bool animSkip);
    void SetName(int32_t nameID);
    void ChangeStyle(int32_t index);
    void SetTextAlign(Tellmark::Base::Sk2::MsgAlign align);
    void ShowMonologue();
    void SetTextRect(int32_t rows, int32_t offsetY);
    void ResetStyle();
    void Hide();
    void ResetStates();
    void ChangeMode(Mode mode);
    // The player advances: completes a text still being revealed, or marks it read and resumes
    // the story.
    void Next();
    void SetTextWindowAlpha(int32_t value);
    // White with alpha value / 10 on the window base and the name plate.
    void SetAlpha(int32_t value);

    // Authored references.
    // The story it reports to (the interpreter).
    platform::Ref<ITextWindow2Listener> main;
    platform::Ref<Cursor> cursor;
    platform::Ref<Sound2> sound;
    std::vector<std::shared_ptr<platform::Sprite>> windowBases;
    std::vector<std::shared_ptr<platform::Sprite>> windowFramesWithName;
    std::vector<std::shared_ptr<platform::Sprite>> windowFramesNoName;
    platform::Ref<platform::Image> textWindow;
    platform::Ref<platform::Image> nameWindow;
    platform::Ref<platform::Text> windowText;
    platform::Ref<platform::Text> nameFirst;
    platform::Ref<platform::Image> autoSkipNonStop;
    platform::Ref<platform::Image> autoSkipNonStopIndicator;
    platform::Color alreadyReadColor{1, 1, 1, 1};
    // The mode icons ("auto" in the data: the word is taken in C++).
    std::shared_ptr<platform::Sprite> auto_;
    std::shared_ptr<platform::Sprite> skip;
    std::shared_ptr<platform::Sprite> nonStop;
    // Element 0 is shown when the mode is left, element 1 when it is entered.
    std::vector<std::shared_ptr<platform::Sprite>> autoIndicator;
    std::vector<std::shared_ptr<platform::Sprite>> skipIndicator;
    std::vector<std::shared_ptr<platform::Sprite>> nonStopIndicator;

    // State.
    bool textWait = false;
    bool textEnd = true;
    bool msgHideWait = false;
    bool movieCutWait = false;
    bool disableSkips = false;
    Mode mode = Mode::Normal;
    int32_t windowStyle = 0;
    int32_t currentTextID = 0;
    int32_t frame = 0;
    AlphaAnim2 indicatorAnim;
    bool actMonologue = false;
    platform::RoutineHandle textAnimCoroutine;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine TextAnim();
    platform::Routine WaitMaskShow(int32_t showFrames, int32_t hideFrames);
    // Whether the current text appears whole at once in the present mode.
    bool ShowsAtOnce() const;
    void ShowIndicator(const std::vector<std::shared_ptr<platform::Sprite>>& sprites, size_t i);
    void SetWindowVisible(bool visible);
    void SetTextsEnabled(bool enabled);
    void SetVisibleCharacters(int32_t count);
    static const std::vector<std::shared_ptr<platform::Sprite>>& IndicatorOf(
        const TextWindow2& window, Mode mode);

    // The text shown, with the player's name put in, and its length in UTF-16 units.
    std::string message;
    int32_t messageLength = 0;
};

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "presentation/NomalChoiceData.h"

namespace platform {
class Binder;
class Selectable;
}  // namespace platform

class Gradation;

// The ordinary choice: one button per entry, a single tap or submit decides. The first Up or
// Down only puts the selection on the first button (and keeps the menu input off for a few
// frames so the same press does not move on). Deciding fades the other buttons out one after
// another, tints the decided one (in the character's colour for a coloured entry) and sends out
// its ripple; when the decided button has faded the choice reports and destroys itself.
class NomalChoice final : public platform::Component, public IUISelectHandlerCallback {
public:
    // The alpha the buttons that were not chosen fade from.
    static constexpr float defaultButtonAlpha = 0.5f;

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    platform::Color CharacterColorType(ChoiceCharacterType type) const;
    bool FirstDecide() const { return firstDecide; }
    void Bind(platform::Binder& b);

    platform::Color readedColor = platform::Color::FromBytes(234, 187, 1, 255);
    platform::Color defaultColor = platform::Color::FromBytes(0, 0, 0, 255);
    platform::Color vardekColor = platform::Color::FromBytes(0, 0, 0, 255);
    platform::Color rennoColor = platform::Color::FromBytes(48, 80, 154, 255);
    platform::Color brisaultColor = platform::Color::FromBytes(206, 54, 144, 255);
    platform::Color pellamColor = platform::Color::FromBytes(209, 171, 50, 255);
    platform::Color thornwickColor = platform::Color::FromBytes(0, 155, 132, 255);
    std::vector<platform::Ref<platform::Selectable>> choiceButtons;
    std::vector<NomalChoiceData> choiceDatas;
    bool first = true;
    bool firstInput = false;
    int lockFrame = 5;

protected:
    void Start() override;
    void Update() override;

private:
    // The entries that have a button.
    size_t ShownCount() const;
    void DecideFirst(int32_t arg);
    platform::Routine ActGradationAlphaMotion(Gradation* gradient, float start, float end,
                                              int frames, int wait, bool inputUnlock);
    platform::Routine WaitHide(int frames, int32_t choiceID);
    void EnableRootRaycaster();

    bool firstDecide = true;
};

/*
 * Runs one choice from showing its entries to reporting the one decided. Start pairs choiceDatas
 * with choiceButtons by position and gives each button that position as its listener argument. The
 * same number comes back in OnDecide and picks the entry in DecideFirst and WaitHide, so neither
 * list may be reordered while the choice is up. Update handles the first key press. The first
 * accepted decide starts the fades and WaitHide, whose end destroys the object and hands the entry
 * to ChoiceMenuManager.
 */
#include "presentation/NomalChoice.h"

#include <string>

#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/UiSelectHandler.h"
#include "motion/Easing.h"
#include "motion/Gradation.h"
#include "motion/RectMotion.h"
#include "motion/RippleMotion.h"
#include "motion/UiMotionInputLock.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Color32.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceButton.h"
#include "presentation/ChoiceMenuManager.h"

namespace {

platform::Color Rounded(const platform::Color& c) {
    return platform::Color32::From(c).ToColor();
}

}  // namespace

// The switch has no default label, so a compiler can warn when a new character type is left out;
// Default and any value outside the enumeration get defaultColor.
platform::Color NomalChoice::CharacterColorType(ChoiceCharacterType type) const {
    switch (type) {
        case ChoiceCharacterType::Vardek:
            return vardekColor;
        case ChoiceCharacterType::Renno:
            return rennoColor;
        case ChoiceCharacterType::Brisault:
            return brisaultColor;
        case ChoiceCharacterType::Pellam:
            return pellamColor;
        case ChoiceCharacterType::Thornwick:
            return thornwickColor;
        case ChoiceCharacterType::Default:
            break;
    }
    return defaultColor;
}

// Five entries with four buttons give 4, and so do four entries with five buttons. An index below
// this is valid in both lists, though the button reference itself may still be null.
size_t NomalChoice::ShownCount() const {
    return std::min(choiceDatas.size(), choiceButtons.size());
}

void NomalChoice::Start() {
    for (const auto& button : choiceButtons) {
        if (button) button->Owner()->SetActive(false);
    }
    if (choiceDatas.size() > choiceButtons.size()) {
        Util::LogErr("NomalChoice: " + std::to_string(choiceDatas.size()) +
                     " entries, but the template has " + std::to_string(choiceButtons.size()) +
                     " buttons; the first " + std::to_string(choiceButtons.size()) + " are shown");
    }
    const bool colourRead = ChoiceMenuManager::ColoursReadEntries();
    std::vector<platform::Selectable*> shown;
    for (size_t i = 0; i < ShownCount(); ++i) {
        platform::Selectable* button = choiceButtons[i].Get();
        // A missing button is skipped without closing the gap: if button 1 is null, button 2 still
        // shows entry 2 and reports 2.
        if (!button) continue;
        button->Owner()->SetActive(true);
        if (auto* handler = button->Owner()->GetComponent<UiSelectHandler>()) {
            handler->SetListener(this, static_cast<int32_t>(i));
            handler->SetSingleClickMode(true);
        }
        if (auto* group = button->Owner()->GetComponent<platform::CanvasGroup>()) {
            group->SetAlpha(1);
        }
        if (auto* parts = button->Owner()->GetComponent<ChoiceButton>()) {
            parts->ShowEntry(choiceDatas[i].choiceText, choiceDatas[i].readed && colourRead,
                             readedColor, defaultColor);
        }
        shown.push_back(button);
    }
    NavigationUtil::SetupVertical(shown);
    MenuHost::PlayMenuSe(MenuSe::Choise);
    ChoiceMenuManager::SetAllUiMotionIgnoreHideInstruction(Owner(), true);
}

void NomalChoice::Update() {
    if (ChoiceMenuManager::ChoicePaused()) {
        // A pause arms the first press again, so the next Up or Down afterwards goes back to the
        // first button.
        first = true;
        return;
    }
    MyInputContext& menu = MyInput::Menu();
    if (first && (menu.Up().Push() || menu.Down().Push())) {
        if (!choiceButtons.empty() && choiceButtons[0]) choiceButtons[0]->Select();
        first = false;
        firstInput = true;
        // The countdown below begins in this same Update. With lockFrame at 5 and no pause it runs
        // 4, 3, 2, 1, 0, -1, so the menu input returns on the fifth Update after the press.
        menu.SetEnabled(false);
    }
    if (firstInput && --lockFrame < 0) {
        menu.SetEnabled(true);
        firstInput = false;
    }
}

MenuSe NomalChoice::OnChoice(int32_t) {
    if (!ChoiceMenuManager::DecidesSuspended()) first = false;
    return MenuSe::None;
}

MenuSe NomalChoice::OnCancel(int32_t) {
    return MenuSe::None;
}

MenuSe NomalChoice::OnDecide(int32_t arg) {
    if (ChoiceMenuManager::DecidesSuspended()) return MenuSe::None;
    // firstDecide lets the fades and the report start once; a later call still disables the
    // buttons but cannot start a second WaitHide.
    if (firstDecide && arg >= 0 && static_cast<size_t>(arg) < ShownCount()) DecideFirst(arg);
    for (const auto& button : choiceButtons) {
        if (!button) continue;
        button->SetEnabled(false);
        if (auto* image = button->Owner()->GetComponent<platform::Image>())
            image->SetEnabled(false);
    }
    return MenuSe::Decide;
}

void NomalChoice::DecideFirst(int32_t arg) {
    if (StoryTrace::Enabled()) StoryTrace::Write("choice decide " + std::to_string(arg));
    const auto decided = static_cast<size_t>(arg);
    platform::Selectable* button = choiceButtons[decided].Get();
    if (auto* image = button->Owner()->GetComponent<platform::Image>()) image->SetEnabled(false);

    // The unchosen buttons start four steps apart, counting only those that exist: with entry 1 of
    // four decided, entries 0, 2 and 3 get 0, 4 and 8.
    int stagger = 0;
    for (size_t j = 0; j < ShownCount(); ++j) {
        if (j == decided || !choiceButtons[j]) continue;
        ChoiceButton::HideUnchosen(choiceButtons[j]->Owner(), stagger, defaultButtonAlpha);
        stagger += 4;
    }

    const NomalChoiceData& data = choiceDatas[decided];
    const ChoiceCharacterType who =
        data.characterTypes.empty() ? ChoiceCharacterType::Default : data.characterTypes[0];
    auto* parts = button->Owner()->GetComponent<ChoiceButton>();
    platform::Image* bg = parts ? parts->bgImage.Get() : nullptr;
    Gradation* gradient = nullptr;
    if (bg) {
        if (who != ChoiceCharacterType::Default) {
            gradient = bg->Owner()->AddComponent<Gradation>();
            gradient->SetColors(CharacterColorType(who));
        } else {
            bg->SetColor(Rounded(defaultColor));
        }
        if (auto* rect = bg->Owner()->GetComponent<RectMotion>()) {
            rect->waitFrame = 25;
            rect->HideMotion();
        }
    }
    // The value returned here sets how long WaitHide waits, which ties the end of the choice to
    // the decided button's fade.
    const int hideAfter = ChoiceButton::FadeOutDecided(button->Owner(), 20);
    if (gradient) StartRoutine(ActGradationAlphaMotion(gradient, 1, 0, 15, 20, true));
    // The tint uses the entry's first type, but the ripple gets a colour for each type; for a
    // Default entry it keeps the colours it already has.
    if (RippleMotion* ripple = parts ? parts->rippleMotion.Get() : nullptr) {
        if (who != ChoiceCharacterType::Default) {
            for (ChoiceCharacterType t : data.characterTypes)
                ripple->rippleColors.push_back(CharacterColorType(t));
        }
        ripple->ShowMotion();
    }
    StartRoutine(WaitHide(hideAfter, arg));
    firstDecide = false;
}

platform::Routine NomalChoice::ActGradationAlphaMotion(Gradation* gradient, float start, float end,
                                                       int frames, int wait, bool inputUnlock) {
    // A Ref is held across the waits because the gradation may be destroyed meanwhile; it is
    // tested again after each wait.
    const platform::Ref<Gradation> target(gradient);
    target->SetAlpha(start);
    if (wait > 0) co_await platform::Frames{wait};
    // One step per frame: with 15 frames t runs from 1 to 16, one past the length, and after the
    // loop the alpha is set to 0 whatever end is.
    for (int t = 1; t <= frames + 1; ++t) {
        if (target) target->SetAlpha(Easing::InOutSine(t, start, end, frames));
        co_await platform::NextFrame{};
    }
    if (target) target->SetAlpha(0);
    if (inputUnlock) EnableRootRaycaster();
}

platform::Routine NomalChoice::WaitHide(int frames, int32_t choiceID) {
    if (frames > 0) co_await platform::Frames{frames};
    for (const auto& button : choiceButtons) {
        if (button) button->Owner()->SetActive(false);
    }
    // Copied into the routine so that the report does not depend on choiceDatas once the owner has
    // been told to go.
    const NomalChoiceData data = choiceDatas[static_cast<size_t>(choiceID)];
    EnableRootRaycaster();
    platform::SceneObject::Destroy(Owner());
    ChoiceMenuManager::SelectedNomalChoiceData(data);
}

void NomalChoice::EnableRootRaycaster() {
    if (platform::GraphicRaycaster* r = UiMotionInputLock::RootRaycaster(this)) r->SetEnabled(true);
}

void NomalChoice::Bind(platform::Binder& b) {
    b.Value("readedColor", readedColor);
    b.Value("defaultColor", defaultColor);
    b.Value("vardekColor", vardekColor);
    b.Value("rennoColor", rennoColor);
    b.Value("brisaultColor", brisaultColor);
    b.Value("pellamColor", pellamColor);
    b.Value("thornwickColor", thornwickColor);
    b.Refs("choiceButtons", choiceButtons);
    b.Value("lockFrame", lockFrame);
}

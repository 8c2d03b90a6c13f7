/*
 * Runs a choice menu in which entries and buttons are paired by index: choiceDatas[i] is shown on
 * choiceButtons[i], and i is also the argument the select handler hands back. Start lays the
 * entries out, so choiceDatas has to be filled before it runs. OnChoice then moves the highlight
 * and fills the preview. The first valid OnDecide starts the fades, reports the entry to
 * ChoiceMenuManager and leaves a routine behind that destroys the object.
 */
#include "presentation/VisualChoice.h"

#include <algorithm>
#include <string>

#include "content/StoryTrace.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/NavigationUtil.h"
#include "input/UiSelectHandler.h"
#include "motion/IUiMotion.h"
#include "motion/RippleMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceButton.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/VisualContent.h"

void VisualChoice::Bind(platform::Binder& b) {
    b.Value("readedColor", readedColor);
    b.Value("defaultColor", defaultColor);
    b.OptionalRef("visualContent", visualContent);
    b.Refs("choiceButtons", choiceButtons);
}

// The smaller count bounds the indices: with 5 entries and 3 buttons only 0 to 2 are shown, and
// OnChoice and OnDecide turn 3 and 4 away.
size_t VisualChoice::ShownCount() const {
    return std::min(choiceDatas.size(), choiceButtons.size());
}

void VisualChoice::SetButtonAlpha(size_t i, float alpha) {
    if (!choiceButtons[i]) return;
    if (auto* group = choiceButtons[i]->Owner()->GetComponent<platform::CanvasGroup>()) {
        group->SetAlpha(alpha);
    }
}

void VisualChoice::Start() {
    // Every button is hidden first, so those beyond the last entry stay hidden.
    for (const auto& button : choiceButtons) {
        if (button) button->Owner()->SetActive(false);
    }
    // The preview stays blank until OnChoice has an entry to show in it.
    if (VisualContent* preview = visualContent.Get()) {
        if (preview->summaryImage) preview->summaryImage->SetEnabled(false);
        if (preview->summaryText) preview->summaryText->SetEnabled(false);
    }
    const bool colourRead = ChoiceMenuManager::ColoursReadEntries();
    std::vector<platform::Selectable*> shown;
    for (size_t i = 0; i < ShownCount(); ++i) {
        platform::Selectable* button = choiceButtons[i].Get();
        // An empty slot is skipped but keeps its index, so the handler arguments of later buttons
        // still match choiceDatas.
        if (!button) continue;
        button->Owner()->SetActive(true);
        if (auto* handler = button->Owner()->GetComponent<UiSelectHandler>()) {
            handler->SetListener(this, static_cast<int32_t>(i));
        }
        SetButtonAlpha(i, defaultButtonAlpha);
        if (auto* parts = button->Owner()->GetComponent<ChoiceButton>()) {
            parts->ShowEntry(choiceDatas[i].choiceText, choiceDatas[i].readed && colourRead,
                             readedColor, defaultColor);
        }
        shown.push_back(button);
    }
    // Only the buttons really shown are linked, so navigation cannot land on a hidden one.
    NavigationUtil::SetupVertical(shown);
}

void VisualChoice::Update() {
    // Until OnChoice has run once, up or down selects the top button; afterwards the links made in
    // Start do the moving.
    if (!first) return;
    MyInputContext& adv = MyInput::Adv();
    if ((adv.Up().Push() || adv.Down().Push()) && !choiceButtons.empty() && choiceButtons[0]) {
        choiceButtons[0]->Select();
    }
}

MenuSe VisualChoice::OnChoice(int32_t arg) {
    first = false;
    // An argument out of range still ends the wait in Update, but highlight and preview stay as
    // they are.
    if (arg < 0 || static_cast<size_t>(arg) >= ShownCount()) return MenuSe::Input;
    const auto chosen = static_cast<size_t>(arg);
    for (size_t i = 0; i < ShownCount(); ++i)
        SetButtonAlpha(i, i == chosen ? 1 : defaultButtonAlpha);
    if (VisualContent* preview = visualContent.Get()) {
        const VisualChoiceData& data = choiceDatas[chosen];
        if (platform::Image* image = preview->summaryImage.Get()) {
            image->SetSprite(data.summaryImage);
            image->SetEnabled(true);
        }
        if (platform::Text* text = preview->summaryText.Get()) {
            text->SetText(data.summaryText);
            text->SetEnabled(true);
        }
    }
    return MenuSe::Input;
}

MenuSe VisualChoice::OnCancel(int32_t) {
    return MenuSe::None;
}

MenuSe VisualChoice::OnDecide(int32_t arg) {
    if (!firstDecide) return MenuSe::Decide;
    // A bad argument does not use up the first decide.
    if (arg < 0 || static_cast<size_t>(arg) >= ShownCount()) return MenuSe::Input;
    DecideFirst(arg);
    return MenuSe::Input;
}

// Needs an index below ShownCount whose button is set: OnDecide checks the range, and Start gives
// listeners only to existing buttons.
void VisualChoice::DecideFirst(int32_t arg) {
    // Cleared before anything else, so a further decide during the fades takes the early return in
    // OnDecide.
    firstDecide = false;
    if (StoryTrace::Enabled()) StoryTrace::Write("visualchoice decide " + std::to_string(arg));
    const auto decided = static_cast<size_t>(arg);
    platform::SceneObject* button = choiceButtons[decided]->Owner();
    if (auto* image = button->GetComponent<platform::Image>()) image->SetEnabled(false);
    const int hideAfter = ChoiceButton::FadeOutDecided(button, DecidedFadeWait);
    if (auto* parts = button->GetComponent<ChoiceButton>(); parts && parts->rippleMotion) {
        parts->rippleMotion->ShowMotion();
    }
    StartRoutine(DeactivateAfter(hideAfter));

    // The others leave one after another: with four buttons and entry 1 decided, buttons 0, 2 and
    // 3 get 0, 5 and 10.
    int stagger = 0;
    for (size_t j = 0; j < ShownCount(); ++j) {
        if (j == decided || !choiceButtons[j]) continue;
        ChoiceButton::HideUnchosen(choiceButtons[j]->Owner(), stagger, defaultButtonAlpha);
        stagger += OtherButtonStagger;
    }
    if (VisualContent* preview = visualContent.Get()) {
        // Without a background of its own, the preview's whole object is searched for motions to
        // hide.
        platform::SceneObject* bg = preview->bgObject ? preview->bgObject.Get() : preview->Owner();
        for (platform::Component* c : bg->GetComponentsInChildren<platform::Component>(true)) {
            if (auto* motion = dynamic_cast<IUiMotion*>(c)) motion->AllHide();
        }
    }
    ChoiceMenuManager::SelectedVisualChoiceData(choiceDatas[decided]);
}

platform::Routine VisualChoice::DeactivateAfter(int frames) {
    // A count of zero or less goes on without waiting.
    if (frames > 0) co_await platform::Frames{frames};
    for (const auto& button : choiceButtons) {
        if (button) button->SetEnabled(false);
    }
    // Left standing, the decided choice would count as shown for ever and keep the story's
    // input away from it.
    platform::SceneObject::Destroy(Owner());
}

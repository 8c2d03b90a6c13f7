/*
 * Opens the pause page with its resume button selected, shows an explanation for a given row, and
 * closes the page on cancel. The binder exposes these actions and the click handlers by name,
 * while Update polls the menu input itself.
 */
#include "menus/older/PauseMenu.h"

#include "input/MyInput.h"
#include "input/MyInputButton.h"
#include "input/MyInputContext.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

void PauseMenu::Bind(platform::Binder& b) {
    b.OptionalRef("jump", jump);
    b.OptionalRef("save", save);
    b.OptionalRef("load", load);
    b.OptionalRef("option", option);
    b.OptionalRef("title", title);
    b.OptionalRef("glossary", glossary);
    b.OptionalRef("achievement", achievement);
    b.OptionalRef("resume", resume);
    b.OptionalRef("text", text);
    b.OptionalRef("eventSystem", eventSystem);
    b.Value("explanations", explanations);
    // The named method drops the selected object that Show returns; direct callers can use it.
    b.Method("Show", [this] { Show(); });
    b.Method("Dismiss", [this] { Dismiss(); });
    b.Method<int>("OnSelect", [this](int i) { OnSelect(i); });
    b.Method("OnClickResume", [this] { OnClickResume(); });
    b.Method("OnClickOption", [this] { OnClickOption(); });
    b.Method("OnClickJump", [this] { OnClickJump(); });
    b.Method("OnClickSave", [this] { OnClickSave(); });
    b.Method("OnClickLoad", [this] { OnClickLoad(); });
    b.Method("OnClickTitle", [this] { OnClickTitle(); });
    b.Method("OnClickGlossary", [this] { OnClickGlossary(); });
    b.Method("OnClickAchievement", [this] { OnClickAchievement(); });
}

platform::SceneObject* PauseMenu::Show() {
    Owner()->SetActive(true);
    // Without a resume button the result is null and the current selection stays untouched. With
    // one, its object is returned even if no event system was found to select it.
    platform::SceneObject* selected = resume ? resume->Owner() : nullptr;
    platform::EventSystem* es = eventSystem ? eventSystem.Get() : platform::EventSystem::Current();
    if (es && selected) es->SetSelectedGameObject(selected);
    return selected;
}

void PauseMenu::Dismiss() {
    Owner()->SetActive(false);
}

void PauseMenu::OnSelect(int index) {
    // Bounds come from the bound list, so rows beyond its end, like negative ones, leave the text
    // unchanged.
    if (text && index >= 0 && static_cast<size_t>(index) < explanations.size())
        text->SetText(explanations[static_cast<size_t>(index)]);
}

void PauseMenu::Update() {
    const MyInputContext& menu = MyInput::Menu();
    // The enabled test comes first, so a cancel press is not even queried while menu input is
    // disabled, and the page stays open.
    if (menu.Enabled() && menu.Cancel().Push()) Dismiss();
}

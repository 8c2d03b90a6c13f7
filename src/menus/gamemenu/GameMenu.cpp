#include "menus/gamemenu/GameMenu.h"

#include <stdexcept>
#include <string>

#include "content/AssetLoader.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/IEntryPoint.h"
#include "content/PlayingData.h"
#include "content/StoryTrace.h"
#include "input/NavigationUtil.h"
#include "input/TouchController.h"
#include "input/UiSelectHandler.h"
#include "menus/IMenuManagerListener.h"
#include "menus/gamemenu/GameMenuButtonKindExt.h"
#include "menus/host/MenuManager.h"
#include "motion/IUiMotion.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/ChoiceMenuManager.h"

namespace {

constexpr int32_t kIconCount = 9;
constexpr int32_t kYes = static_cast<int32_t>(GameMenuButtonKind::Yes);
constexpr int32_t kNo = static_cast<int32_t>(GameMenuButtonKind::No);

void Forget(platform::Selectable* button) {
    if (!button) return;
    if (auto* handler = button->Owner()->GetComponent<UiSelectHandler>()) handler->RemoveListener();
}

std::vector<platform::Selectable*> Raw(const std::vector<platform::Ref<platform::Selectable>>& in) {
    std::vector<platform::Selectable*> out;
    out.reserve(in.size());
    for (const auto& s : in)
        out.push_back(s.Get());
    return out;
}

void CheckArg(int32_t arg) {
    if (arg < 0 || arg > kNo) throw std::out_of_range("arg: " + std::to_string(arg));
}

// The label whose text range holds the message on screen (empty when none does).
std::string CurrentLabel() {
    return AssetLoader::GetLabelNameFromTestId(PlayingData::CurrentState().position)
        .value_or(std::string());
}

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("gamemenu " + line);
}

}  // namespace

void GameMenu::Bind(platform::Binder& b) {
    b.Ref("summaryDialog", summaryDialog);
    b.Ref("confirmDialog", confirmDialog);
    b.Refs("iconButtons", iconButtons);
    b.Refs("yesNoButtons", yesNoButtons);
    b.OptionalRef("timeText", timeText);
    b.OptionalRef("temperatureText", temperatureText);
    b.Refs("titleText", titleText);
    b.Ref("summaryText", summaryText);
    b.Ref("confirmText", confirmText);
}

void GameMenu::Awake() {
    for (size_t i = 0; i < iconButtons.size(); ++i)
        UiSelectHandler::ListenAdding(iconButtons[i].Get(), this, static_cast<int32_t>(i), false);
    for (size_t i = 0; i < yesNoButtons.size() && i < 2; ++i)
        UiSelectHandler::ListenAdding(yesNoButtons[i].Get(), this, i == 0 ? kYes : kNo, true);
    const std::vector<platform::Selectable*> icons = Raw(iconButtons);
    NavigationUtil::Setup(icons, 3);
    const std::vector<platform::Selectable*> yesNo = Raw(yesNoButtons);
    NavigationUtil::SetupHorizontal(yesNo);
    Trace("open");
}

void GameMenu::Start() {
    if (confirmDialog) confirmDialog->SetActive(false);
    MenuManager::NeedUpdateTimeText();
    if (timeText) timeText->SetText(MenuManager::TimeText());
    MenuManager::PlayMenuSe(MenuSe::Open);
}

void GameMenu::Update() {
    if (MenuManager::NeedUpdateTimeText() && timeText) timeText->SetText(MenuManager::TimeText());
}

void GameMenu::OnDestroy() {
    for (const auto& button : iconButtons)
        Forget(button.Get());
    for (const auto& button : yesNoButtons)
        Forget(button.Get());
}

// --- showing ---

void GameMenu::SelectButton(GameMenuButtonKind kind) {
    const auto i = static_cast<int32_t>(kind);
    if (i < 0 || i > kNo) throw std::out_of_range("kind: " + std::to_string(i));
    externalSelection = i;
    platform::Selectable* button = nullptr;
    if (i < kIconCount) {
        if (static_cast<size_t>(i) < iconButtons.size()) button = iconButtons[i].Get();
    } else {
        const size_t index = i == kYes ? 0 : 1;
        if (index < yesNoButtons.size()) button = yesNoButtons[index].Get();
    }
    if (button) button->Select();
}

void GameMenu::SetTemperature(int32_t value) {
    if (temperatureText) temperatureText->SetText(std::to_string(value) + "℃");
}

void GameMenu::ShowTexts(std::string_view title, std::string_view summary) {
    if (summaryDialog) summaryDialog->SetActive(true);
    if (confirmDialog) confirmDialog->SetActive(false);
    for (const auto& text : titleText) {
        if (text) text->SetText(std::string(title));
    }
    if (summaryText) summaryText->SetText(std::string(summary));
}

void GameMenu::ShowSummary(GameMenuButtonKind kind) {
    ShowTexts(GameMenuButtonKindExt::GetText(kind), GameMenuButtonKindExt::GetDescription(kind));
}

void GameMenu::ShowConfirm(GameMenuButtonKind kind) {
    buttonData = kind;
    if (confirmDialog) confirmDialog->SetActive(true);
    if (summaryDialog) summaryDialog->SetActive(false);
    if (confirmText) confirmText->SetText(std::string(GameMenuButtonKindExt::GetConfirm(kind)));
    SelectButton(GameMenuButtonKind::No);
}

bool GameMenu::CanJumpSkip() const {
    const IMenuManagerListener* story = MenuManager::Listener();
    return story && story->CanExecJumpSkip(-1, CurrentLabel(), false);
}

// --- the buttons ---

MenuSe GameMenu::OnChoice(int32_t arg) {
    CheckArg(arg);
    if (arg >= 1 && arg < kIconCount) {
        ShowSummary(static_cast<GameMenuButtonKind>(arg));
    } else if (arg == 0) {
        if (CanJumpSkip()) {
            ShowSummary(GameMenuButtonKind::JumpSkip);
        } else {
            ShowTexts(GameMenuButtonKindExt::GetText(GameMenuButtonKind::JumpSkip), ngJumpSkip);
        }
    }
    if (arg == externalSelection) {
        externalSelection = -1;
        return MenuSe::None;
    }
    return MenuSe::Input;
}

MenuSe GameMenu::OnDecide(int32_t arg) {
    CheckArg(arg);
    if (leaving) return MenuSe::None;
    using K = GameMenuButtonKind;
    switch (static_cast<K>(arg)) {
        case K::JumpSkip:
            if (!CanJumpSkip()) return MenuSe::NG;
            ShowConfirm(K::JumpSkip);
            return MenuSe::Confirm;
        case K::Save: {
            const ChoiceMenuManager* choice = Global::instance ? Global::ChoiceMenu() : nullptr;
            if (choice && choice->IsShown()) return MenuSe::NG;
            MenuManager::ShowSaveMenu();
            return MenuSe::Decide;
        }
        case K::Load:
            MenuManager::ShowLoadMenu();
            return MenuSe::Decide;
        case K::Option:
            MenuManager::ShowOptionMenu();
            return MenuSe::Decide;
        case K::Archives:
            MenuManager::ShowArchiveMenu();
            return MenuSe::Decide;
        case K::Memorabilia:
            MenuManager::ShowMemorabilia();
            return MenuSe::Decide;
        case K::Back:
            AllHideUIMotion();
            // The tap that pressed Back must not also advance the story.
            TouchController::notap = true;
            return MenuSe::Cancel;
        case K::Help:
            MenuManager::ShowHelpMenu();
            return MenuSe::Decide;
        case K::Top:
            ShowConfirm(K::Top);
            return MenuSe::Confirm;
        case K::Yes:
            if (buttonData == K::Top) {
                ReturnToTop();
                return MenuSe::Decide;
            }
            if (buttonData == K::JumpSkip) return ExecJumpSkip();
            throw std::out_of_range("buttonData: " + std::to_string(static_cast<int>(buttonData)));
        case K::No:
            SelectButton(buttonData);
            return MenuSe::Cancel;
    }
    return MenuSe::None;
}

MenuSe GameMenu::OnCancel(int32_t arg) {
    CheckArg(arg);
    if (leaving) return MenuSe::None;
    if (arg < kIconCount) {
        AllHideUIMotion();
    } else {
        SelectButton(buttonData);
    }
    return MenuSe::Cancel;
}

void GameMenu::ReturnToTop() {
    Trace("top");
    if (ChoiceMenuManager* choice = Global::instance ? Global::ChoiceMenu() : nullptr)
        choice->HideImmediately();
    MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
    if (GlobalData::instance) GlobalData::WriteSaveData();
    if (IMenuManagerListener* story = MenuManager::Listener()) {
        story->ResetAll(true, false);
        story->SetMenuWait(false);
        story->SetIsAdv(false);
    }
    if (IEntryPoint* entry = Global::instance ? Global::StartUp() : nullptr) entry->PlayDemo();
}

MenuSe GameMenu::ExecJumpSkip() {
    IMenuManagerListener* story = MenuManager::Listener();
    if (!story || !story->ExecJumpSkip(-1, CurrentLabel(), false)) return MenuSe::NG;
    Trace("jumpskip");
    story->SetMenuWait(false);
    MenuManager::DismissAllMenu();
    return MenuSe::Decide;
}

// --- leaving ---

std::vector<IUiMotion*> GameMenu::FindUiMotionInterface() const {
    std::vector<IUiMotion*> out;
    for (platform::SceneObject* object : Owner()->GetWorld().AllObjects()) {
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            if (!component->Enabled()) continue;
            if (auto* motion = dynamic_cast<IUiMotion*>(component.get());
                motion && !motion->IgnoreHide()) {
                out.push_back(motion);
            }
        }
    }
    return out;
}

void GameMenu::AllHideUIMotion() {
    if (leaving) return;
    leaving = true;
    Trace("leave");
    StartRoutine(AllHideRoutine());
}

platform::Routine GameMenu::AllHideRoutine() {
    for (IUiMotion* motion : FindUiMotionInterface())
        motion->AllHide();
    co_await platform::Seconds{HideSeconds};
    if (IMenuManagerListener* story = MenuManager::Listener()) story->SetMenuWait(false);
    MenuManager::DismissAllMenu();
}

#include "nameentry/InputNameMenu.h"

#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "input/MyInput.h"
#include "nameentry/IInputNameMenuListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void InputNameMenu::Awake() {
    if (Global::instance) Global::SetInputNameMenu(this);
    shownName = GlobalData::PlayerName();
}

void InputNameMenu::Start() {
    MyInput::ChangeContext(MyInput::Context::Menu);
    if (StoryTrace::Enabled()) StoryTrace::Write("nameinput " + shownName);
}

void InputNameMenu::Update() {
    if (!leaving && MyInput::Menu().Ok().Push()) Decide();
}

void InputNameMenu::Decide() {
    if (leaving) return;
    leaving = true;
    GlobalData::SetPlayerName(shownName);
    if (Global::instance) Global::SetInputNameMenu(nullptr);
    GlobalData::WriteSaveData();
    Owner()->GetWorld().Scenes().UnloadAsync(SceneName);
    if (IInputNameMenuListener* story = listener.Get()) story->OnInputNameMenuClosed();
}

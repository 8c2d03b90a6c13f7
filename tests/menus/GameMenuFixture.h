#pragma once

// The in-game, save and load menus built from their templates over a story scene, with the
// menu host opening them as in the game and the player's keys reaching them through the menu
// input. The sounds the menus ask for are read from the host's requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Key.h"
#include "platform/ui/EventSystem.h"
#include "presentation/TextWindow2.h"
#include "support/GlContext.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace testsupport {

class GameMenuFixture : public ::testing::Test {
protected:
    // Frames of a menu's opening fade, after which the menu input is on.
    static constexpr int OpeningFrames = 14;

    // withGl: the story draws through an OpenGL context (for pictures read back).
    explicit GameMenuFixture(std::string_view source = kStory, bool withGl = false)
        : gl(withGl ? std::make_unique<GlContext>(64, 64) : nullptr), story(source) {}

    void SetUp() override {
        GameComponents::Register();
        events = MenuInput::MakeEventSystem();
        story.MakeScene();
        menus = story.menus;
        using S = MenuManager::Slot;
        menus->templates[static_cast<size_t>(S::Game)] = platform::Template::Load("GameMenu");
        menus->templates[static_cast<size_t>(S::Save)] = platform::Template::Load("SaveMenu");
        menus->templates[static_cast<size_t>(S::Load)] = platform::Template::Load("LoadMenu");
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }
    void TearDown() override { MenuManager::parentMenu = ParentMenu::TopMenu; }

    // Starts the story and steps until its first message waits.
    void StartStory() {
        story.Start();
        StepUntilMessage();
    }
    void StepUntilMessage(int maxFrames = 600) {
        for (int f = 0; f < maxFrames && !(story.window && story.window->textWait); ++f)
            story.Step();
    }
    // Presses a key for a frame and lets a frame pass.
    void Press(platform::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            story.Tap(key);
            story.Step();
        }
    }
    // The story's Menu button, then the menu's opening.
    void OpenGameMenu() {
        Press(platform::Key::Home);
        story.Step(OpeningFrames);
    }
    template <class T>
    T* Current() const {
        platform::SceneObject* menu = menus->CurrentMenu();
        return menu ? menu->GetComponent<T>() : nullptr;
    }
    std::string SelectedName() const {
        platform::SceneObject* s = events->CurrentSelectedGameObject();
        return s ? s->Name() : std::string();
    }
    // The menu sounds asked for since the last call, by name.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> out;
        for (const MenuManager::Request& r : menus->Requests()) {
            if (r.operation == "PlayMenuSe")
                out.emplace_back(MenuManager::MenuSeName(static_cast<MenuSe>(r.value)));
        }
        menus->ClearRequests();
        return out;
    }
    // How often the host was asked for an operation since the requests were last cleared.
    int Asked(std::string_view operation) const {
        int n = 0;
        for (const MenuManager::Request& r : menus->Requests())
            n += r.operation == operation;
        return n;
    }

    static constexpr const char* kStory = R"(
*scene_00-01
"first"
"second"
"third"
"fourth"
jump end
========
*end
)";

    std::unique_ptr<GlContext> gl;
    StoryWorld story;
    platform::EventSystem* events = nullptr;
    MenuManager* menus = nullptr;
};

}  // namespace testsupport

#pragma once

// The options screen built from its template over the story scene, driven by keys through the
// menu input as the player drives it, with the menu sounds it asks for recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EnvironmentData.h"
#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/IMenuHost.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "menus/MenuManager.h"
#include "menus/options/GaugeButtonBase.h"
#include "menus/options/OptionConfigMenu.h"
#include "menus/options/OptionMenu.h"
#include "menus/options/OptionSoundMenu.h"
#include "menus/options/OptionSystemMenu.h"
#include "menus/options/OptionVoiceMenu.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace testsupport {

// Stands in for the menu host's sound player: records every sound asked for.
class SoundLog final : public platform::Component, public IMenuHost {
public:
    void PlaySe(MenuSe se) override {
        if (se != MenuSe::None) sounds.push_back(se);
    }
    bool AnyMenuOpen() const override { return true; }
    std::vector<MenuSe> sounds;
};

class OptionMenuFixture : public ::testing::Test {
protected:
    static constexpr int OpeningFrames = 14;

    void SetUp() override {
        GameComponents::Register();
        events = MenuInput::MakeEventSystem();
        story.MakeScene();
        sounds = platform::SceneObject::Create("Sounds")->AddComponent<SoundLog>();
        MenuHost::Set(sounds);
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }
    void TearDown() override { MenuManager::parentMenu = ParentMenu::TopMenu; }

    // Opens the screen as the host does (ChangeTab(0)) and lets its pages start.
    OptionMenu* Open(int32_t tab = 0) {
        menu = platform::Template::Load(OptionMenu::TemplateName).Instantiate<OptionMenu>(nullptr);
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        menu->ChangeTab(0);
        if (tab != 0) menu->ChangeTab(tab);
        // Its opening fade holds input, then hands the menu context over.
        story.Step(OpeningFrames);
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
        sounds->sounds.clear();
        return menu;
    }
    void Close() {
        if (menu) platform::SceneObject::Destroy(menu->Owner());
        story.Step();
    }
    void Press(platform::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            story.Tap(key);
            story.Step();
        }
    }
    platform::SceneObject* Selected() const { return events->CurrentSelectedGameObject(); }
    static float Alpha(const platform::Selectable* s) {
        const auto* g = s->Owner()->GetComponent<platform::CanvasGroup>();
        return g ? g->Alpha() : -1.0f;
    }
    std::vector<MenuSe> TakeSounds() {
        std::vector<MenuSe> out;
        out.swap(sounds->sounds);
        return out;
    }
    int Traced(const std::string& line) const {
        int n = 0;
        for (const std::string& e : story.Events())
            n += e == line;
        return n;
    }

    StoryWorld story{R"(
*scene_00-01
"first"
"second"
jump end
========
*end
)"};
    platform::EventSystem* events = nullptr;
    SoundLog* sounds = nullptr;
    OptionMenu* menu = nullptr;
    EnvironmentData& env = story.env;
};

}  // namespace testsupport

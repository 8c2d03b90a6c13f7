#pragma once

// The options screen built from its template over the story scene, driven by keys through the
// menu input as the player drives it, with the menu sounds it asks for recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreenFixture.h"
#include "MenuStories.h"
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

class OptionMenuFixture : public MenuSoundFixture {
protected:
    static constexpr int OpeningFrames = 14;

    OptionMenuFixture() : MenuSoundFixture(kTwoLineStory) {}

    void SetUp() override {
        MenuSoundFixture::SetUp();
        MenuHost::Set(sounds);
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }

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

    OptionMenu* menu = nullptr;
    EnvironmentData& env = story.env;
};

}  // namespace testsupport

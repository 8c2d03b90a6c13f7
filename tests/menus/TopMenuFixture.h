#pragma once

// The title over the story scene and the menu scene that start-up loads (with its real template
// slots, dialogs and camera), driven by keys through the menu input as the player drives it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreenFixture.h"
#include "MenuStories.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "menus/title/TopMenu.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace testsupport {

class TopMenuFixture : public MenuScreenFixture {
protected:
    // The opening fade and the list's slide-in hold input, then hand the menu context over.
    static constexpr int OpeningFrames = 24;

    TopMenuFixture() : MenuScreenFixture(kTwoLineStory) {}

    void SetUp() override {
        MenuScreenFixture::SetUp();
        const std::string scene = platform::AssetPaths::Scenes() + "/SampleScene.json";
        ASSERT_TRUE(platform::SceneLoader::RegisterScene(story.world, scene));
        ASSERT_TRUE(story.world.Scenes().LoadAdditive("SampleScene"));
        host = MenuManager::Instance();
        ASSERT_NE(host, nullptr);
        // The bare host of the story scene gives way to this one at the end of the frame.
        story.Step();
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }

    TopMenu* Show(TopMenuButtonKind selected = TopMenuButtonKind::GameStart) {
        MenuManager::ShowTopMenu(selected);
        title = host->CurrentMenu() ? host->CurrentMenu()->GetComponent<TopMenu>() : nullptr;
        EXPECT_NE(title, nullptr);
        story.Step(OpeningFrames);
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
        host->ClearRequests();
        return title;
    }
    std::string SelectedName() const { return Selected() ? Selected()->Name() : "(none)"; }
    // The sounds and shows the host was asked for since the last call, as "se Decide",
    // "ShowGameStartMenu 1", ...
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const MenuManager::Request& r : host->Requests()) {
            if (r.operation == "PlayMenuSe") {
                out.push_back("se " +
                              std::string(MenuManager::MenuSeName(static_cast<MenuSe>(r.value))));
            } else {
                out.push_back(std::string(r.operation) + " " + std::to_string(r.value));
            }
        }
        host->ClearRequests();
        return out;
    }
    void OpenMemorabilia(int count) {
        auto& records = story.glb.memorabilia;
        for (int i = 0; i < count && i < static_cast<int>(records.size()); ++i)
            records[static_cast<size_t>(i)].isOpen = true;
    }

    MenuManager* host = nullptr;
    TopMenu* title = nullptr;
};

}  // namespace testsupport

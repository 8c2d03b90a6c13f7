#pragma once

// What the menu screen fixtures share: a story scene with the menu input on it, the player's
// keys pressed frame by frame, the focus, the story's trace and the menu sounds recorded.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameComponents.h"
#include "input/IMenuHost.h"
#include "menus/host/MenuManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Key.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace testsupport {

// Stands in for the menu host's sound player: records every sound asked for.
class MenuSoundLog final : public platform::Component, public IMenuHost {
public:
    void PlaySe(MenuSe se) override {
        if (se != MenuSe::None) sounds.push_back(se);
    }
    bool AnyMenuOpen() const override { return true; }
    std::vector<MenuSe> sounds;
};

class MenuScreenFixture : public ::testing::Test {
protected:
    explicit MenuScreenFixture(std::string_view source) : story(source) {}

    void SetUp() override {
        GameComponents::Register();
        events = MenuInput::MakeEventSystem();
        story.MakeScene();
    }
    void TearDown() override { MenuManager::parentMenu = ParentMenu::TopMenu; }

    // One frame with the key down, then one without.
    void Press(platform::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            story.Tap(key);
            story.Step();
        }
    }
    platform::SceneObject* Selected() const { return events->CurrentSelectedGameObject(); }
    // The alpha of the control's canvas group; -1 without a control or a group.
    static float Alpha(const platform::Selectable* s) {
        const auto* g = s ? s->Owner()->GetComponent<platform::CanvasGroup>() : nullptr;
        return g ? g->Alpha() : -1.0f;
    }
    // How often the story traced the line.
    int Traced(const std::string& line) const {
        int n = 0;
        for (const std::string& e : story.Events())
            n += e == line;
        return n;
    }

    StoryWorld story;
    platform::EventSystem* events = nullptr;
};

// A menu screen fixture whose menu sounds go to a MenuSoundLog instead of the host.
class MenuSoundFixture : public MenuScreenFixture {
protected:
    using MenuScreenFixture::MenuScreenFixture;

    void SetUp() override {
        MenuScreenFixture::SetUp();
        sounds = platform::SceneObject::Create("Sounds")->AddComponent<MenuSoundLog>();
    }
    std::vector<MenuSe> TakeSounds() {
        std::vector<MenuSe> out;
        out.swap(sounds->sounds);
        return out;
    }

    MenuSoundLog* sounds = nullptr;
};

}  // namespace testsupport

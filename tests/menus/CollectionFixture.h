#pragma once

// The memorabilia, glossary and music room screens shown through the menu host over the story
// scene, from their real templates and the shipped catalogue, driven by keys as the player
// drives them, with the menu sounds they ask for recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "input/IMenuHost.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace testsupport {

// Stands in for the menu host's sound player: records every sound asked for.
class CollectionSounds final : public platform::Component, public IMenuHost {
public:
    void PlaySe(MenuSe se) override {
        if (se != MenuSe::None) sounds.push_back(se);
    }
    bool AnyMenuOpen() const override { return true; }
    std::vector<MenuSe> sounds;
};

class CollectionFixture : public ::testing::Test {
protected:
    static constexpr int OpeningFrames = 14;

    void SetUp() override {
        events = MenuInput::MakeEventSystem();
        story.MakeScene();
        ASSERT_TRUE(story.contents.Load(
            platform::File::Combine(platform::StorageFolders::DataPath(), "contents.json")));
        auto& slots = story.menus->templates;
        slots[static_cast<size_t>(MenuManager::Slot::Memorabilia)] =
            platform::Template::Load("Memorabilia");
        slots[static_cast<size_t>(MenuManager::Slot::Archive)] =
            platform::Template::Load("ArchiveMenu");
        sounds = platform::SceneObject::Create("Sounds")->AddComponent<CollectionSounds>();
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }
    void TearDown() override { MenuManager::parentMenu = ParentMenu::TopMenu; }

    // Shows a screen through the host and lets its opening fade hand the menu input over; the
    // sounds of the opening are kept.
    template <class T>
    T* Show(void (*show)()) {
        show();
        MenuHost::Set(sounds);
        story.Step(OpeningFrames);
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
        platform::SceneObject* shown = story.menus->CurrentMenu();
        return shown ? shown->GetComponent<T>() : nullptr;
    }
    void Press(platform::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            story.Tap(key);
            story.Step();
        }
    }
    platform::SceneObject* Selected() const { return events->CurrentSelectedGameObject(); }
    static float Alpha(const platform::Selectable* s) {
        const auto* g = s ? s->Owner()->GetComponent<platform::CanvasGroup>() : nullptr;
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
    // The host's requests of one operation, in order.
    std::vector<int32_t> Shown(std::string_view operation) const {
        std::vector<int32_t> out;
        for (const MenuManager::Request& r : story.menus->Requests())
            if (r.operation == operation) out.push_back(r.value);
        return out;
    }
    std::string Glb() const { return story.SavedFile("glb"); }

    StoryWorld story{R"(
*scene_00-01
"first"
jump end
========
*end
)"};
    platform::EventSystem* events = nullptr;
    CollectionSounds* sounds = nullptr;
    GlobalData& glb = story.glb;
};

}  // namespace testsupport

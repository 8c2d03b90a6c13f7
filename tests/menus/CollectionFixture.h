#pragma once

// The memorabilia, glossary and music room screens shown through the menu host over the story
// scene, from their real templates and the shipped catalogue, driven by keys as the player
// drives them, with the menu sounds they ask for recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreenFixture.h"
#include "MenuStories.h"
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

class CollectionFixture : public MenuSoundFixture {
protected:
    static constexpr int OpeningFrames = 14;

    CollectionFixture() : MenuSoundFixture(kOneLineStory) {}

    void SetUp() override {
        MenuSoundFixture::SetUp();
        ASSERT_TRUE(story.contents.Load(
            platform::File::Combine(platform::StorageFolders::DataPath(), "contents.json")));
        auto& slots = story.menus->templates;
        slots[static_cast<size_t>(MenuManager::Slot::Memorabilia)] =
            platform::Template::Load("Memorabilia");
        slots[static_cast<size_t>(MenuManager::Slot::Archive)] =
            platform::Template::Load("ArchiveMenu");
        MenuManager::parentMenu = ParentMenu::TopMenu;
    }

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
    // The host's requests of one operation, in order.
    std::vector<int32_t> Shown(std::string_view operation) const {
        std::vector<int32_t> out;
        for (const MenuManager::Request& r : story.menus->Requests())
            if (r.operation == operation) out.push_back(r.value);
        return out;
    }
    std::string Glb() const { return story.SavedFile("glb"); }

    GlobalData& glb = story.glb;
};

}  // namespace testsupport

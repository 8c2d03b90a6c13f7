#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Global.h"
#include "content/StoryTrace.h"
#include "content/startup/EntryPoint.h"
#include "content/startup/StartComponents.h"
#include "content/startup/StoryState.h"
#include "input/MyInput.h"
#include "platform/assets/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/StorageFolders.h"
#include "support/ScenarioContent.h"
#include "support/TempFolder.h"

// A test of the start scene as the program loads it, over a story compiled into a content
// folder of its own, with saves and built-in resources in folders of their own and the story's
// trace kept in `trace`.
class StartSceneTest : public ::testing::Test {
protected:
    // Compiles `story` into the content folder; a failure fails the test.
    void CompileStory(std::string_view story) {
        testsupport::ScenarioContent::Compile(content.Path(), story);
    }

    // The program reads its content, saves and built-in resources from the test's folders.
    void UseFolders() {
        platform::StorageFolders::SetContentPath(content.Path());
        platform::StorageFolders::SetSaveRoot(saves.Path());
        platform::Resources::SetBuiltinFolder(builtin.Path());
    }

    void SetTrace() {
        StoryTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
    }

    // The program's order: the story-wide state outlives the world that the start scene is
    // loaded into.
    void Load() {
        state = std::make_unique<StoryState>();
        EntryPoint::UseState(state.get());
        world = std::make_unique<platform::World>();
        platform::Input::Attach(*world);
        StartComponents::RegisterScenes(*world);
        ASSERT_TRUE(world->Scenes().LoadAdditive(EntryPoint::SceneName));
        entry = Global::EntryPoint();
        ASSERT_NE(entry, nullptr);
    }

    void Unload() {
        if (world) MyInput::ChangeContext(MyInput::Context::Adv);
        world.reset();
        state.reset();
        EntryPoint::UseState(nullptr);
    }

    testsupport::TempFolder content;
    testsupport::TempFolder saves;
    testsupport::TempFolder builtin;
    std::vector<std::string> trace;
    std::unique_ptr<StoryState> state;
    std::unique_ptr<platform::World> world;
    EntryPoint* entry = nullptr;
};

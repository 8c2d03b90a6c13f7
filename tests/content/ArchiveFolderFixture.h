#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "content/AssetBundleManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "support/RoutineRunner.h"
#include "support/TempFolder.h"

// A test of the story's archives: a content folder and a save root of its own (with the folder
// downloads go to), a world, and a host component for the loading routines that the test makes.
class ArchiveFolderTest : public ::testing::Test {
protected:
    class Host : public platform::Component {};

    void SetUp() override {
        platform::StorageFolders::SetContentPath(content.Path());
        platform::StorageFolders::SetSaveRoot(saves.Path());
        std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
    }
    void TearDown() override {
        platform::StorageFolders::SetContentPath("");
        platform::StorageFolders::SetSaveRoot("");
    }

    // Runs a routine on the host to its end, stepping frames while the worker works; the frames
    // it took. One that has not ended after routineFrames frames fails the test.
    int Run(platform::Routine routine) {
        const auto run =
            testsupport::RoutineRunner::RunToEnd(world, *host, std::move(routine), routineFrames);
        EXPECT_TRUE(run.ended) << "the routine never ended";
        return run.frames;
    }

    // The samples of a clip, -1 for none.
    static int64_t Samples(const std::shared_ptr<platform::AudioClip>& clip) {
        return clip ? clip->Samples() : -1;
    }

    testsupport::TempFolder content;
    testsupport::TempFolder saves;
    platform::World world;
    Host* host = nullptr;
    int routineFrames = 5000;
};

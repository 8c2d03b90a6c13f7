#pragma once

#include <gtest/gtest.h>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "support/TempFolder.h"

// Fresh progress and catalogue records that save into a folder of their own, for the rules that
// open records and write the progress file.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StorageFolders::SetSaveRoot(saves.Path());
        contents.Init();
        glb.Init();
        ply.Init();
    }
    void TearDown() override { platform::StorageFolders::SetSaveRoot(""); }

    // Whether the progress file has been written since the last call, which forgets it.
    bool Written() {
        const bool written = platform::File::Exists(saves / "glb");
        if (written) {
            EXPECT_TRUE(platform::File::Delete(saves / "glb"));
        }
        return written;
    }

    testsupport::TempFolder saves;
    ContentsDatabase contents;
    GlobalData glb;
    PlayingData ply;
};

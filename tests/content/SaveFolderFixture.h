#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/EnvironmentData.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "support/TempFolder.h"

// A test with its own empty save folder and freshly registered records.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StorageFolders::SetSaveRoot(dir.Path());
        Reset();
    }
    void TearDown() override { platform::StorageFolders::SetSaveRoot(""); }

    // New records, as at a fresh start of the program.
    void Reset() {
        env.reset();
        glb.reset();
        ply.reset();
        env = std::make_unique<EnvironmentData>();
        glb = std::make_unique<GlobalData>();
        ply = std::make_unique<PlayingData>();
        env->Init();
        glb->Init();
        ply->Init();
    }

    std::string Path(const std::string& name) const { return dir / name; }
    std::string Text(const std::string& name) const {
        std::string text;
        EXPECT_TRUE(platform::File::ReadAllText(Path(name), text)) << name;
        return text;
    }
    void Put(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(platform::File::WriteAllText(Path(name), text));
    }

    testsupport::TempFolder dir;
    std::unique_ptr<EnvironmentData> env;
    std::unique_ptr<GlobalData> glb;
    std::unique_ptr<PlayingData> ply;
};

// A small picture whose colour depends on seed, so slots can be told apart after decoding.
inline std::shared_ptr<platform::RgbImage> TestThumbnail(int seed, int w = 64, int h = 36) {
    auto image = std::make_shared<platform::RgbImage>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image->Pixel(x, y);
            p[0] = static_cast<uint8_t>(seed * 37);
            p[1] = static_cast<uint8_t>(x * 4);
            p[2] = static_cast<uint8_t>(y * 7);
        }
    }
    return image;
}

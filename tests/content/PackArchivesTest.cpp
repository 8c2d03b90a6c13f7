/*
 * Runs the pack-archives script on a small staging folder and follows its output through to the
 * loaders. The script fills a content, a server and a resources folder; the server's list is first
 * compared with the archives beside it. Those archives are then copied into the download folder,
 * as a finished download would leave them, and a world loads everything through AssetLoader.
 * Folder paths, the compiled scenario and the body list must be in place before that load starts.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/startup/StoryState.h"
#include "engine/script/compiler/ScenarioCompiler.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "support/MediaFixtures.h"
#include "support/RoutineRunner.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::MediaFixtures;
using testsupport::TempFolder;

namespace {

// Has no behaviour of its own; it gives the loading routines a component in the world to run on.
class Host : public Component {};

// A staging folder in the demo media's layout, a few files per kind.
void MakeStaging(const std::string& root) {
    namespace fs = std::filesystem;
    const char* kinds[] = {"bg", "bgm", "bgmov", "body", "emo",
                           "cg", "cut", "movie", "se",   "voice"};
    for (const char* kind : kinds)
        fs::create_directories(root + "/ch1/" + kind);
    // Chapter 2 gets a voice folder only, so the packing script also has to cope with kinds that
    // have no folder there.
    fs::create_directories(root + "/ch2/voice");
    fs::create_directories(root + "/builtin");
    MediaFixtures::WritePng(root + "/ch1/bg/bg_01a-教室.png", 8, 8, 0x808080ff);
    MediaFixtures::WriteWav(root + "/ch1/bgm/bgm_02-日常.wav", 0.1, 330);
    MediaFixtures::WriteText(root + "/ch1/bgmov/bgmv_01-雨.mp4", "movie bytes");
    MediaFixtures::WritePng(root + "/ch1/body/00_01A1.png", 4, 8, 0xffffffff);
    MediaFixtures::WritePng(root + "/ch1/emo/00.png", 16, 16, 0xffffffff);
    // The sheet describes one 4 by 4 sprite within the 16 by 16 image. Its pivot lies outside the
    // sprite, at -2, a value that no default would give by chance.
    MediaFixtures::WriteText(root + "/ch1/emo/00.json",
                             R"({"image":"00.png","pixelsPerUnit":100,"sprites":[)"
                             R"({"name":"00_01A_01_E01","rect":[0,0,4,4],"pivot":[0.5,-2]}]})");
    MediaFixtures::WritePng(root + "/ch1/cg/cg_01-01_01.png", 8, 8, 0xffffffff);
    MediaFixtures::WritePng(root + "/ch1/cut/cut_01-手紙.png", 8, 8, 0xffffffff);
    MediaFixtures::WriteText(root + "/ch1/movie/mv_05-回想.mp4", "movie bytes");
    MediaFixtures::WriteWav(root + "/ch1/se/se_01-扉.wav", 0.1, 500);
    MediaFixtures::WriteWav(root + "/ch1/voice/00_0001.wav", 0.1, 200);
    MediaFixtures::WriteWav(root + "/ch2/voice/00_0101.wav", 0.2, 200);
    MediaFixtures::WriteWav(root + "/builtin/bgm_01-main_theme.wav", 0.3, 440);
    // Only the body, one background and the builtin theme are listed, although more files are
    // staged. The builtin entry has a Japanese name but an ASCII resource name, and the lookup at
    // the end of the test uses the former.
    MediaFixtures::WriteText(root + "/manifest.json", R"({"pixelsPerUnit": 100, "assets": [
        {"kind": "body", "chapter": 1, "name": "00_01A1", "file": "ch1/body/00_01A1.png",
         "pivot": [0.5, 0.0]},
        {"kind": "bg", "chapter": 1, "name": "bg_01a-教室", "file": "ch1/bg/bg_01a-教室.png",
         "pivot": [0.5, 0.5]},
        {"kind": "builtin", "name": "bgm_01-メインテーマ", "resource": "bgm_01-main_theme",
         "file": "builtin/bgm_01-main_theme.wav"}]})");
}

uint32_t FileCrc(const std::string& path) {
    const auto bytes = MediaFixtures::ReadBytes(path);
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

TEST(PackArchives, PacksTheStagingFolderIntoArchivesTheLoadersOpen) {
    TempFolder dir;
    const std::string staging = dir / "content-staging";
    MakeStaging(staging);
    const std::string content = dir / "content", server = dir / "server",
                      resources = dir / "resources";
    // Each path is in single quotes so that spaces survive the shell. ADPACK tells the script
    // which built packer to use, and only standard output is discarded, so error messages still
    // reach the test log.
    const std::string cmd = "ADPACK='" + std::string(ADV_BUILD_DIR) + "/tools/adpack' '" +
                            std::string(ADV_SOURCE_DIR) + "/content/demo/pack-archives' '" +
                            staging + "' '" + content + "' '" + server + "' '" + resources +
                            "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    // The remote list describes every chapter-2-onward archive as it is on the server.
    std::string text, error;
    ASSERT_TRUE(File::ReadAllText(server + "/download_file_list.json", text));
    JsonValue remote;
    ASSERT_TRUE(Json::Parse(text, remote, error)) << error;
    // Ten archives are listed although chapter 2 stages a single voice file, so kinds with nothing
    // staged get an archive too.
    ASSERT_EQ(remote.size(), 10u);
    for (const auto& [name, info] : remote.items()) {
        const std::string path = server + "/" + name;
        EXPECT_EQ(info["size"].get<int64_t>(), File::Length(path)) << name;
        // The checksum is stored as hexadecimal text, so it is parsed in base 16 before the
        // comparison.
        EXPECT_EQ(std::stoul(info["crc"].get<std::string>(), nullptr, 16), FileCrc(path)) << name;
        EXPECT_EQ(info["version"].get<int>(), 1) << name;
    }

    // Downloaded, both chapter sets open in full, and the lookups find what was staged.
    StorageFolders::SetContentPath(content);
    StorageFolders::SetSaveRoot(dir / "saves");
    Resources::SetBuiltinFolder(resources);
    std::filesystem::create_directories(AssetBundleManager::GetDownloadDir());
    for (const auto& [name, info] : remote.items()) {
        std::filesystem::copy_file(server + "/" + name,
                                   AssetBundleManager::GetDownloadDir() + "/" + name);
    }
    Tellmark::Tools::ScenarioCompiler compiler;
    compiler.AddSource("t.sks", "*scene_00-01\n\"x\"\n");
    ASSERT_TRUE(compiler.Compile()->WriteTo(content, error)) << error;
    // Names the body image staged above, the one that LoadBody(1) is expected to return.
    MediaFixtures::WriteText(content + "/sk_ep0_body_2.txt", "00_01A1");
    AssetLoader::SetupNow();
    {
        World world;
        SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        Host* host = SceneObject::Create("menu")->AddComponent<Host>();
        // The coroutine reaches host through the lambda's capture, so the lambda must outlive it.
        // Keeping it in a named local ensures that; a temporary lambda would be gone once the
        // routine was first suspended. The two loads are awaited in turn, so the bundles start
        // only after the first resources are done.
        auto run = [&]() -> Routine {
            Routine resources = AssetLoader::LoadPreinResources();
            co_await std::move(resources);
            Routine load = AssetLoader::LoadAllAssetBundles(host);
            co_await std::move(load);
        };
        world.Step();
        ASSERT_TRUE(testsupport::RoutineRunner::RunToEnd(world, *host, run(), 10000).ended);
        EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(false, false));
        EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(true, false));

        auto body = AssetLoader::LoadBody(1);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Pivot(), Vector2(0.5f, 0.0f));  // from the staging manifest
        ASSERT_NE(AssetLoader::emo00, nullptr);
        // The sheet holds only 00_01A_01_E01, so a result with that sprite's pivot shows that the
        // four numbers lead to this name.
        auto eye = AssetLoader::LoadEye(0, 1, 1, 0);
        ASSERT_NE(eye, nullptr);
        EXPECT_EQ(eye->Pivot(), Vector2(0.5f, -2.0f));
        EXPECT_NE(AssetLoader::LoadPicture("bg_01a-教室"), nullptr);
        EXPECT_NE(AssetLoader::LoadPicture("cut_01-手紙"), nullptr);
        EXPECT_NE(AssetLoader::LoadVideo("bgmv_01-雨"), nullptr);
        EXPECT_NE(AssetLoader::LoadVideo("mv_05-回想"), nullptr);
        // Voice 00_0101 was staged under ch2 alone, so finding it proves that the copied server
        // archives were opened.
        EXPECT_NE(AssetLoader::LoadVoice(0, 101), nullptr);  // chapter 2 onward
        EXPECT_NE(AssetLoader::LoadMusic("bgm_02-日常"), nullptr);
        ASSERT_NE(AssetLoader::LoadMusic("bgm_01-メインテーマ"), nullptr);
        // The theme was written 0.3 seconds long, and 14400 samples over that time is 48000 per
        // second. The 0.1 second bgm_02 would give a different count, so a mix-up of the two would
        // show.
        EXPECT_EQ(AssetLoader::LoadMusic("bgm_01-メインテーマ")->Samples(), 14400);
    }
    // Runs after the inner block has destroyed the world, so that story state left by the load
    // does not reach later tests.
    StoryState::Reset();
}

}  // namespace

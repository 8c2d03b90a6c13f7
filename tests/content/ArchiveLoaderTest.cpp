/*
 * Tests how archives are opened and searched by name, how the package list is read, how body names
 * are taken apart and how built-in resources load. The archive tests work on real files: SetUp
 * points the static folders at temporary ones, a test packs archives there, runs Load to its end
 * and then looks at the loader's lists. A LogCapture is made before the call whose errors it has
 * to see. The BodyPattern and Prein tests need no world and stand outside the fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ArchiveFolderFixture.h"
#include "content/AssetBundleManager.h"
#include "content/BodyPattern.h"
#include "content/LoaderInfo.h"
#include "content/NativeLoader.h"
#include "content/Prein.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "platform/video/VideoClip.h"
#include "support/ArchiveFixtures.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/RoutineRunner.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::ArchiveFixtures;
using testsupport::LogCapture;
using testsupport::MediaFixtures;
using testsupport::RoutineRunner;
using testsupport::TempFolder;

namespace {

// A content folder and a save root of their own, with sound archives packed into them.
class ArchiveLoaders : public ArchiveFolderTest {
protected:
    // The base class leaves host null and Run dereferences it, so the host is made here, once the
    // folders are set.
    void SetUp() override {
        ArchiveFolderTest::SetUp();
        host = SceneObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(ArchiveLoaders, ChapterOneWinsOnASharedNameAndChapterTwoFillsTheRest) {
    ArchiveFixtures::Pack(content.Path(), "bgm_ch1",
                          {{"bgm_01.wav", "wav:0.1"}, {"bgm_02.wav", "wav:0.1"}});
    ArchiveFixtures::Pack(AssetBundleManager::GetDownloadDir(), "bgm_ch2",
                          {{"bgm_01.wav", "wav:0.2"}, {"bgm_03.wav", "wav:0.2"}});

    LoaderInfo<AudioClip> info;
    // The last argument of Load picks the folder: false for the content folder, true for the
    // download folder.
    Run(info.Load(host, "bgm_ch1", false));
    Run(info.Load(host, "bgm_ch2", true));
    ASSERT_EQ(info.loader.size(), 2u);
    EXPECT_TRUE(info.IsLoaded("bgm_ch1", false));
    EXPECT_TRUE(info.IsLoaded("bgm_ch2", false));
    // targetNo is the index of the archive loaded or selected last, here the second.
    EXPECT_EQ(info.targetNo, 1);
    EXPECT_TRUE(info.IsReady());

    // The 0.1 sounds have 4800 samples and the 0.2 ones 9600, so the count tells which archive
    // answered. bgm_01 is in both and comes from the first, although targetNo points at the
    // second.
    EXPECT_EQ(Samples(info.LoadAsset("bgm_01")), 4800);  // chapter 1's
    EXPECT_EQ(Samples(info.LoadAsset("bgm_02")), 4800);
    EXPECT_EQ(Samples(info.LoadAsset("bgm_03")), 9600);  // only chapter 2 has it
    EXPECT_EQ(info.LoadAsset("bgm_04"), nullptr);

    // Asking again opens nothing and only selects the archive.
    Run(info.Load(host, "bgm_ch1", false));
    EXPECT_EQ(info.loader.size(), 2u);
    EXPECT_EQ(info.targetNo, 0);

    // An archive request goes only to the archive named.
    EXPECT_EQ(info.LoadAssetAsync("bgm_ch1", "bgm_03"), nullptr);
    auto request = info.LoadAssetAsync("bgm_ch2", "bgm_03");
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(info.LoadAssetAsync("bgm_ch9", "bgm_03"), nullptr);

    auto held = info.LoadAsset("bgm_01");
    // The clip and the archive are held past Dispose to show that it closes the archive and drops
    // its objects even while something still points at them.
    auto archive = info.loader[0]->cache;
    info.Dispose();
    EXPECT_TRUE(info.loader.empty());
    EXPECT_TRUE(info.loaded.empty());
    EXPECT_EQ(info.targetNo, -1);
    EXPECT_FALSE(info.IsReady());
    EXPECT_FALSE(archive->IsLoaded());
    EXPECT_EQ(archive->LoadedObjectCount(), 0u);
    EXPECT_EQ(info.LoadAsset("bgm_01"), nullptr);
}

TEST_F(ArchiveLoaders, AMissingDownloadIsNotFileUntilItArrives) {
    LoaderInfo<AudioClip> info;
    Run(info.Load(host, "se_ch2", true));
    EXPECT_TRUE(info.loader.empty());
    // With true as its second argument IsLoaded also counts an archive that was looked for and not
    // found; with false only one that is open.
    EXPECT_FALSE(info.IsLoaded("se_ch2", false));
    EXPECT_TRUE(info.IsLoaded("se_ch2", true));
    EXPECT_EQ(info.loaded.at("se_ch2").status, LoaderInfo<AudioClip>::Status::NotFile);

    ArchiveFixtures::Pack(AssetBundleManager::GetDownloadDir(), "se_ch2",
                          {{"se_01.wav", "wav:0.1"}});
    // NotFile is not final: a second Load looks for the file again.
    Run(info.Load(host, "se_ch2", true));
    EXPECT_TRUE(info.IsLoaded("se_ch2", false));
    EXPECT_NE(info.LoadAsset("se_01"), nullptr);
}

TEST_F(ArchiveLoaders, AnArchiveThatFailsToOpenEndsTheLoadUnloadedAndLogged) {
    ArchiveFixtures::Pack(content.Path(), "good", {{"a.wav", "wav:0.1"}});
    // Half of a whole archive stands for a file that was cut off, plain text for a foreign one,
    // and the third name has no file.
    const auto bytes = MediaFixtures::ReadBytes(content / "good");
    MediaFixtures::WriteBytes(
        content / "truncated",
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    MediaFixtures::WriteText(content / "text", "not an archive");
    for (const char* name : {"truncated", "text", "missing"}) {
        LoaderInfo<AudioClip> info;
        LogCapture log;
        const int frames = Run(info.Load(host, name, false));
        // Run gives up after 5000 frames, so a smaller count shows that the routine came to its
        // own end.
        EXPECT_LT(frames, 5000) << name;
        // A failed open is not kept as NotFile: IsLoaded denies it even with true, unlike the
        // missing download above.
        EXPECT_FALSE(info.IsLoaded(name, true)) << name;
        EXPECT_FALSE(info.IsLoaded(name, false)) << name;
        EXPECT_TRUE(info.loader.empty()) << name;
        ASSERT_EQ(log.Errors().size(), 2u) << name;
        EXPECT_NE(log.Errors()[0].find(content / name), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(log.Errors()[1], "Failed to load AssetBundle from file.");

        // The next load tries the file again: once it is whole, it opens.
        std::filesystem::copy_file(content / "good", content / name,
                                   std::filesystem::copy_options::overwrite_existing);
        Run(info.Load(host, name, false));
        EXPECT_TRUE(info.IsLoaded(name, false)) << name;
    }
}

TEST_F(ArchiveLoaders, NamesThatAreNotPlainFileNamesAreRefused) {
    // A file outside both folders that a path could reach.
    TempFolder outside;
    // The archive is real, so a loader that followed the path could open it and the checks below
    // would fail. The first name climbs to it through the parent folder, the second is its full
    // path.
    ArchiveFixtures::Pack(outside.Path(), "x", {{"a.wav", "wav:0.1"}});
    const std::string escapes[] = {
        "../" + std::filesystem::path(outside.Path()).filename().string() + "/x",
        outside / "x",
        "sub/x",
        "..",
        ".",
        "",
        "a\\b"};
    for (const auto& name : escapes) {
        for (bool ch2 : {false, true}) {
            LoaderInfo<AudioClip> info;
            LogCapture log;
            Run(info.Load(host, name, ch2));
            EXPECT_TRUE(info.loader.empty()) << name;
            // With true a NotFile entry would count as loaded, so this also shows that a refused
            // name is not kept as a missing file.
            EXPECT_FALSE(info.IsLoaded(name, true)) << name << (ch2 ? " ch2" : " ch1");
            EXPECT_TRUE(log.Contains("Refused")) << name;
        }
        // The helpers that only build or test a path refuse the same names, not just Load.
        EXPECT_EQ(AssetBundleManager::GetDownloadPath(name), "") << name;
        EXPECT_FALSE(AssetBundleManager::CheckExists(name)) << name;
        EXPECT_EQ(SimpleLoader<AudioClip>::GetSmpPath(name, false), "") << name;
    }
}

TEST_F(ArchiveLoaders, TheMemoryLoaderOpensTheSameArchiveFromItsBytes) {
    ArchiveFixtures::Pack(content.Path(), "voice_ch1", {{"03_0045.wav", "wav:0.1"}});
    MediaFixtures::WriteText(content / "text", "not an archive");
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case c : {Case{"voice_ch1", nullptr},
                         Case{"missing", "Failed to load AssetBundle file into native memory."},
                         Case{"text", "Failed to load AssetBundle on memory."}}) {
        auto loader = std::make_shared<NativeLoader<AudioClip>>();
        LogCapture log;
        loader->Init(host, c.file, false);
        // This loader is started by Init and not by a routine handed to Run, so the test steps the
        // world itself. 5000 steps with a sleep of 200 microseconds give the worker at least one
        // second.
        for (int i = 0; i < 5000 && !loader->IsReady() && !loader->HasFailed(); ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A null message marks the case that must succeed.
        if (!c.message) {
            ASSERT_TRUE(loader->IsReady());
            EXPECT_NE(loader->memory, nullptr);
            EXPECT_EQ(Samples(loader->LoadAsset("03_0045")), 4800);
            loader->Dispose();
            EXPECT_FALSE(loader->IsReady());
            EXPECT_EQ(loader->memory, nullptr);
        } else {
            EXPECT_TRUE(loader->HasFailed()) << c.file;
            EXPECT_TRUE(log.Contains(c.message)) << c.file;
            EXPECT_EQ(loader->memory, nullptr);
        }
    }
}

TEST_F(ArchiveLoaders, ThePackageListNamesTheArchivesOfEachChapterSet) {
    // The two entries of bundles are chapter 1 and chapter 2, picked by the second argument of
    // GetBundleName. The voice of the second is a number and neither entry has a cut, so each of
    // those two questions gives an empty name and one error.
    MediaFixtures::WriteText(content / "assetbundle_list.json", R"({
        "download": {"android": {"velmora_pack": ["bg_2", "bgm_2"], "other": []}},
        "chapter": {"android": {"bundles": [{"bg": "bg_1", "voice": "voice_1"},
                                            {"bg": "bg_2", "voice": 7}]}}})");
    EXPECT_FALSE(AssetBundleManager::IsReady());
    auto* manager = SceneObject::Create("manager")->AddComponent<AssetBundleManager>();
    // instance is set by adding the component; the list is expected after one step of the world.
    EXPECT_EQ(AssetBundleManager::instance.Get(), manager);
    world.Step();
    ASSERT_TRUE(AssetBundleManager::IsReady());
    EXPECT_EQ(manager->assetBundleListInfos.at("velmora_pack").assetBundleNames,
              (std::vector<std::string>{"bg_2", "bgm_2"}));
    EXPECT_TRUE(manager->assetBundleListInfos.at("other").assetBundleNames.empty());
    EXPECT_EQ(AssetBundleManager::GetBundleName("bg", false), "bg_1");
    EXPECT_EQ(AssetBundleManager::GetBundleName("bg", true), "bg_2");
    EXPECT_EQ(AssetBundleManager::GetBundleName("voice", false), "voice_1");
    LogCapture log;
    EXPECT_EQ(AssetBundleManager::GetBundleName("voice", true), "");  // not a name
    EXPECT_EQ(AssetBundleManager::GetBundleName("cut", false), "");
    EXPECT_EQ(log.Errors().size(), 2u);

    EXPECT_EQ(AssetBundleManager::GetDownloadPath("bg_2"), saves / "downloads/bg_2");
    EXPECT_FALSE(AssetBundleManager::CheckExists("bg_2"));
    MediaFixtures::WriteText(saves / "downloads/bg_2", "");
    EXPECT_TRUE(AssetBundleManager::CheckExists("bg_2"));
}

TEST_F(ArchiveLoaders, AnUnreadablePackageListLeavesTheManagerNotReadyAndSaysWhy) {
    MediaFixtures::WriteText(content / "assetbundle_list.json", "{\"chapter\": ");
    LogCapture log;
    SceneObject::Create("manager")->AddComponent<AssetBundleManager>();
    // A good list is ready after one step, so three are enough to tell that this one failed.
    world.StepFrames(3);
    EXPECT_FALSE(AssetBundleManager::IsReady());
    EXPECT_TRUE(log.Contains("assetbundle_list.json"));
}

TEST(BodyPattern, ReadsTheGroupsOfTheFirstMatchAnywhereInTheName) {
    struct Case {
        const char* name;
        int person, pose, size, arm;
        const char* face5;
    };
    // B03_12A2 reads as size letter B (2), person 03, two digits that are passed over, pose A (1)
    // and arm 2. No letter is size 1; B, C and D are 2, 3 and 4. FaceName writes 01 where the
    // passed-over digits were. Without a match person and arm are 99, which differs from the real
    // arm 0 of the fourth name. In the seventh name D is no pose letter, so the search goes on to
    // B04_00B1.
    const Case cases[] = {
        {"B03_12A2", 3, 1, 2, 2, "B03_01A_05"},
        {"03_12A2", 3, 1, 1, 2, "03_01A_05"},
        {"C10_00C9", 10, 3, 3, 9, "C10_01C_05"},
        {"xD05_99B0_tail", 5, 2, 4, 0, "D05_01B_05"},
        {"BB03_12A2", 3, 1, 2, 2, "B03_01A_05"},  // the letter next to the digits counts
        {"E03_12A2", 3, 1, 1, 2, "03_01A_05"},    // not a size letter
        {"03_12D2 B04_00B1", 4, 2, 2, 1, "B04_01B_05"},
        {"no body", 99, 0, 1, 99, "_01_05"},
        {"", 99, 0, 1, 99, "_01_05"},
        {"B03_12A", 99, 0, 1, 99, "_01_05"},  // one digit short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BodyPattern::PersonID(c.name), c.person) << c.name;
        EXPECT_EQ(BodyPattern::PoseID(c.name), c.pose) << c.name;
        EXPECT_EQ(BodyPattern::SizeID(c.name), c.size) << c.name;
        EXPECT_EQ(BodyPattern::ArmID(c.name), c.arm) << c.name;
        EXPECT_EQ(BodyPattern::FaceName(c.name, 5), c.face5) << c.name;
    }
    // Eye and mouth numbers count from 0 and are written from 1: 0 gives E01 and 9 gives M10. The
    // widths are minimums, so 123 and 12345 are written whole.
    EXPECT_EQ(BodyPattern::EyeName("B03_12A2", 5, 0), "B03_01A_05_E01");
    EXPECT_EQ(BodyPattern::MouthName("B03_12A2", 12, 9), "B03_01A_12_M10");
    EXPECT_EQ(BodyPattern::FaceName("B03_12A2", 123), "B03_01A_123");
    EXPECT_EQ(BodyPattern::VoiceName(3, 45), "03_0045");
    EXPECT_EQ(BodyPattern::VoiceName(12, 12345), "12_12345");
}

TEST(BodyPattern, AgreesWithTheRegularExpressionOnRandomNames) {
    // The expression is the reference for Match. Its shortest match has seven characters, such as
    // 03_12A2, and the names below run from 0 to 13 characters of an alphabet close to the
    // pattern, so near misses are common.
    const std::regex pattern(R"(([BCD]?)(\d\d)_\d\d([ABC])(\d))");
    // The fixed seed gives the same 20000 names on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const std::string alphabet = "BCDA0123_x";
    for (int n = 0; n < 20000; ++n) {
        std::string name;
        const int length = static_cast<int>(random() % 14);
        for (int i = 0; i < length; ++i)
            name += alphabet[random() % alphabet.size()];
        std::smatch m;
        const bool expected = std::regex_search(name, m, pattern);
        const BodyPattern::Groups g = BodyPattern::Match(name);
        ASSERT_EQ(g.matched, expected) << name;
        if (!expected) continue;
        ASSERT_EQ(g.size, m.str(1)) << name;
        ASSERT_EQ(g.person, m.str(2)) << name;
        ASSERT_EQ(g.pose, m.str(3)) << name;
        ASSERT_EQ(g.arm, m.str(4)) << name;
    }
}

TEST(Prein, LoadsTheBuiltInResourceOfWhateverKindIsThere) {
    TempFolder resources;
    Resources::SetBuiltinFolder(resources.Path());
    MediaFixtures::WriteWav(resources / "bgm_01-main_theme.wav", 0.1, 440);
    MediaFixtures::WriteText(resources / "mv_03-title.mp4", "bytes of a movie");
    // notes.txt exists but is neither a sound nor a movie, so the name notes fails below like one
    // with no file.
    MediaFixtures::WriteText(resources / "notes.txt", "neither");

    Prein theme{"bgm_01-main_theme"};
    theme.Load();
    // A sound is decoded when it is first asked for, not when it is loaded.
    EXPECT_TRUE(theme.HasData());
    EXPECT_FALSE(theme.AudioDecoded());
    ASSERT_NE(theme.Audio(), nullptr);
    EXPECT_EQ(theme.Audio()->Samples(), 4800);
    // The same pointer twice: the decoded clip is kept and not decoded again.
    EXPECT_EQ(theme.Audio(), theme.Audio());
    EXPECT_EQ(theme.movie, nullptr);

    // A sound file that does not decode is logged once and then gives nothing.
    MediaFixtures::WriteText(resources / "bgm_02-broken.ogg", "not a sound");
    Prein broken{"bgm_02-broken"};
    broken.Load();
    {
        LogCapture log;
        EXPECT_EQ(broken.Audio(), nullptr);
        EXPECT_FALSE(log.Errors().empty());
    }
    {
        LogCapture log;
        EXPECT_EQ(broken.Audio(), nullptr);
        EXPECT_TRUE(log.Errors().empty());
    }

    Prein movie{"mv_03-title"};
    movie.Load();
    ASSERT_NE(movie.movie, nullptr);
    EXPECT_EQ(movie.movie->Path(), resources / "mv_03-title.mp4");

    for (const char* name : {"mv_04-title_loop", "notes", "../x", "/etc/passwd"}) {
        LogCapture log;
        Prein missing{name};
        missing.Load();
        EXPECT_FALSE(missing.HasData()) << name;
        EXPECT_FALSE(log.Errors().empty()) << name;
    }
    // The folder is static state, so it is reset for the tests that follow.
    Resources::SetBuiltinFolder("");
}

}  // namespace

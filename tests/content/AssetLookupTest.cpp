/*
 * Exercises asset lookup from end to end: archives are packed into temporary folders, opened by
 * load routines that run over many frames, then searched by id or by name. An id is a line number
 * in one of the lists, and chapter 1 is searched before what was downloaded. SetUp prepares the
 * files, the loader and the manager but opens no archive, so a test that needs them runs a load
 * first. The loaders are static, and a second load in the same test builds on what the first one
 * opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ArchiveFolderFixture.h"
#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/startup/StoryState.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/video/VideoClip.h"
#include "support/ArchiveFixtures.h"
#include "support/LogCapture.h"
#include "support/MediaFixtures.h"
#include "support/RoutineRunner.h"
#include "support/ScenarioContent.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::ArchiveFixtures;
using testsupport::LogCapture;
using testsupport::MediaFixtures;
using testsupport::RoutineRunner;
using testsupport::ScenarioContent;
using testsupport::TempFolder;

namespace {

using Files = ArchiveFixtures::Files;

// A content folder with the id lists, the package's archive list and the ten chapter-1 archives
// (plus some chapter-2-onward ones that tests "download"), a save root for the downloads, and
// the registry set up over them.
class AssetLookups : public ArchiveFolderTest {
protected:
    // The bundles stand in chapter order, so chapter 2 has index 1. Chapter 1 names are packed
    // into the content folder, chapter 2 names into the download folder. The download list names
    // three archives, yet emo_2 is opened too once it is there.
    static constexpr const char* kList = R"({
        "download": {"android": {"velmora_pack": ["bg_2", "bgm_2", "voice_2"]}},
        "chapter": {"android": {"bundles": [
            {"bg": "bg_1", "bgm": "bgm_1", "bgmov": "bgmov_1", "body": "body_1", "emo": "emo_1",
             "cg": "cg_1", "cut": "cut_1", "movie": "movie_1", "se": "se_1", "voice": "voice_1"},
            {"bg": "bg_2", "bgm": "bgm_2", "bgmov": "bgmov_2", "body": "body_2", "emo": "emo_2",
             "cg": "cg_2", "cut": "cut_2", "movie": "movie_2", "se": "se_2", "voice": "voice_2"}
        ]}}})";

    // The order matters: SetupNow reads the id lists and the manager reads the archive list, so
    // the files are written before either. The world step then lets the manager become ready.
    void SetUp() override {
        ArchiveFolderTest::SetUp();
        Resources::SetBuiltinFolder(resources.Path());
        // Loading every archive takes longer than one.
        routineFrames = 10000;

        ASSERT_NO_FATAL_FAILURE(
            ScenarioContent::Compile(content.Path(), "*scene_00-01\n\"x\"\n", "t.sks"));
        // The line number is the id the tests use, so a name put in the middle would shift the ids
        // after it: bg_01 is picture 1, bg_99 picture 6. Some names have no asset behind them,
        // such as bg_99, bgm_09 and se_09, and are there to be missed.
        List("picture", "bg_01\ntext_01\ncg_01\ncut_01\nitem_01\nbg_99");
        List("music", "bgm_01\nbgm_03\nbgm_01-メインテーマ\nbgm_09");
        List("sound", "se_01\nse_09");
        List("loopsound", "loop_01\nloop_09");
        List("movie", "mv_01\nbg_mv01\nmv_03-タイトルムービー\nbg_only_in_movies\nmv_09");
        List("body", "B03_12A2\nC01_00C1\nnobody\nB04_00B1");
        MediaFixtures::WriteText(content / "assetbundle_list.json", kList);

        ArchiveFixtures::Pack(content.Path(), "bg_1",
                              {{"bg_01.png", "png"}, {"text_01.png", "png"}});
        // Clip lengths tell the sources apart: at 48000 samples a second, 0.1 s gives the 4800
        // that the tests compare with.
        ArchiveFixtures::Pack(content.Path(), "bgm_1",
                              {{"bgm_01.wav", "wav:0.1"}, {"bgm_02.wav", "wav:0.1"}});
        ArchiveFixtures::Pack(content.Path(), "bgmov_1", {{"bg_mv01.mp4", "movie"}});
        ArchiveFixtures::Pack(content.Path(), "body_1", {{"B03_12A2.png", "png"}});
        ArchiveFixtures::Pack(content.Path(), "emo_1", EmoFiles(true));
        ArchiveFixtures::Pack(content.Path(), "cg_1", {{"cg_01.png", "png"}});
        ArchiveFixtures::Pack(content.Path(), "cut_1", {{"cut_01.png", "png"}});
        // The second name starts with "bg" but is not in bgmov_1, so a search that went on to the
        // wrong kind of movie would show.
        ArchiveFixtures::Pack(content.Path(), "movie_1",
                              {{"mv_01.mp4", "movie"}, {"bg_only_in_movies.mp4", "movie"}});
        ArchiveFixtures::Pack(content.Path(), "se_1",
                              {{"se_01.wav", "wav:0.1"}, {"loop_01.wav", "wav:0.1"}});
        ArchiveFixtures::Pack(content.Path(), "voice_1", {{"03_0045.wav", "wav:0.1"}});

        AssetLoader::SetupNow();
        manager = SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        host = SceneObject::Create("menu")->AddComponent<Host>();
        world.Step();
        ASSERT_TRUE(AssetBundleManager::IsReady());
    }

    void TearDown() override {
        StoryState::Reset();
        ArchiveFolderTest::TearDown();
    }

    void List(const std::string& kind, const std::string& lines) {
        MediaFixtures::WriteText(content / ("sk_ep0_" + kind + "_2.txt"), lines);
    }

    // The face-part atlases: "00" to "05", "Append" and "Sub" for chapter 1, only "Sub" after.
    static Files EmoFiles(bool chapter1) {
        // Builds the atlas description: the image to cut from and, for each sprite, a 2 by 2
        // rectangle at the corner. The comma goes before each sprite but the first, as JSON allows
        // none at the end.
        auto atlas = [](const std::string& name, const std::vector<std::string>& sprites) {
            std::string text = "{\"image\":\"" + name + ".png\",\"sprites\":[";
            for (size_t i = 0; i < sprites.size(); ++i) {
                text += (i ? "," : "") + std::string("{\"name\":\"") + sprites[i] +
                        "\",\"rect\":[0,0,2,2]}";
            }
            return text + "]}";
        };
        Files files;
        auto add = [&](const std::string& name, const std::vector<std::string>& sprites) {
            files[name + ".png"] = "png";
            files[name + ".atlas.json"] = atlas(name, sprites);
        };
        if (!chapter1) {
            // Both chapters' "Sub" hold M02, but E01 is in this one alone. That lets a test check
            // the search order with the first and the reach into chapter 2 with the second.
            add("Sub", {"B03_01A_05_E01", "B03_01A_05_M02"});
            return files;
        }
        for (int i = 0; i < 6; ++i)
            add("0" + std::to_string(i), {"x"});
        // Replaces the "02" entry the loop has just made, since one file name keeps one text.
        add("02", {"B03_01A_05_E01", "B03_01A_05_M01"});
        add("Append", {"B03_12A2"});
        add("Sub", {"B03_01A_05_M02"});
        return files;
    }

    void Download(const std::string& archive, const Files& files) {
        ArchiveFixtures::Pack(AssetBundleManager::GetDownloadDir(), archive, files);
    }

    // Empty unless a test writes into it, so by default no built-in resource has a file.
    TempFolder resources;
    AssetBundleManager* manager = nullptr;
};

TEST_F(AssetLookups, LoadingOpensChapterOneThenWhatHasBeenDownloaded) {
    // The first flag asks about the chapter 2 set instead of chapter 1; the second accepts
    // archives that do not exist as files. Before a load even the lenient question gets a no,
    // because absence counts only once a load has looked.
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(false, false));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(true, true));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(true, false));

    Run(AssetLoader::LoadAllAssetBundles(host));
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(false, false));
    // Nothing downloaded: every chapter-2-onward kind is "not a file", which the title accepts.
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(true, true));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(true, false));
    EXPECT_EQ(AssetLoader::bgmLoader.loader.size(), 1u);

    // A second run opens nothing again and picks up what has arrived since.
    auto first = AssetLoader::bgmLoader.loader[0];
    // The clip for bgm_01 is twice as long here as in chapter 1, so its length shows which archive
    // answered.
    Download("bgm_2", {{"bgm_01.wav", "wav:0.2"}, {"bgm_03.wav", "wav:0.2"}});
    Run(AssetLoader::LoadAllAssetBundles(host));
    ASSERT_EQ(AssetLoader::bgmLoader.loader.size(), 2u);
    EXPECT_EQ(AssetLoader::bgmLoader.loader[0], first);
    EXPECT_EQ(AssetLoader::bgLoader.loader.size(), 1u);
    EXPECT_TRUE(AssetLoader::bgmLoader.IsLoaded("bgm_2", false));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(true, false));

    // Chapter 1 wins on a name both hold; chapter 2's own names come from chapter 2.
    EXPECT_EQ(Samples(AssetLoader::LoadMusic(1)), 4800);
    EXPECT_EQ(Samples(AssetLoader::LoadMusic(2)), 9600);
    // A lookup by name does not need the id list: bgm_02 is in the archive but on no line.
    EXPECT_EQ(Samples(AssetLoader::LoadMusic("bgm_02")), 4800);
}

TEST_F(AssetLookups, TheChapterTwoSetAloneIsNotFileWithoutDownloads) {
    // Loads the chapter 2 set without chapter 1, which therefore stays unloaded even when absences
    // are accepted.
    Run(AssetLoader::LoadAssetBundles(host, true));
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(true, true));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(true, false));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(false, true));
    EXPECT_TRUE(AssetLoader::bgLoader.loader.empty());
}

TEST_F(AssetLookups, SoundsAndVoicesAreFoundByTheirNamingRules) {
    Run(AssetLoader::LoadAllAssetBundles(host));
    LogCapture log;
    EXPECT_EQ(Samples(AssetLoader::LoadVoice(3, 45)), 4800);  // "03_0045"
    EXPECT_EQ(Samples(AssetLoader::LoadSound(1)), 4800);
    // Loops are packed in the same archive as the other sounds; what differs is the list that the
    // id is looked up in.
    EXPECT_EQ(Samples(AssetLoader::LoadLoopSound(1)), 4800);
    EXPECT_NE(AssetLoader::LoadVideo(1), nullptr);  // mv_01 in the movies
    EXPECT_NE(AssetLoader::LoadVideo(2), nullptr);  // bg_mv01 in the background movies
    EXPECT_NE(AssetLoader::LoadVideo("mv_01"), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AssetLookups, MissesLogTheirFixedMessages) {
    Run(AssetLoader::LoadAllAssetBundles(host));
    struct Case {
        std::function<bool()> lookup;  // true when it found something
        const char* message;
    };
    // A lookup by id logs the id and the name behind it, a lookup by name the name alone; id 0 has
    // an empty name. Voice numbers are padded to two and four digits but not cut, so 12345 keeps
    // all five. The minus sign is not part of the width: -1 becomes -01, where "%02d" of printf
    // would give -1.
    const Case cases[] = {
        {[] { return AssetLoader::LoadVoice(12, 12345) != nullptr; },
         "LoadVoice: Not Found; ID: 12/12345; PATH: 12_12345"},
        {[] { return AssetLoader::LoadVoice(-1, 7) != nullptr; },
         "LoadVoice: Not Found; ID: -1/7; PATH: -01_0007"},
        {[] { return AssetLoader::LoadMusic(4) != nullptr; },
         "LoadMusic: Not Found; ID: 4; PATH: bgm_09"},
        {[] { return AssetLoader::LoadMusic("bgm_09") != nullptr; },
         "LoadMusic: Not Found; PATH: bgm_09"},
        {[] { return AssetLoader::LoadSound(2) != nullptr; },
         "LoadSound: Not Found; ID: 2; PATH: se_09"},
        {[] { return AssetLoader::LoadLoopSound(2) != nullptr; },
         "LoadLoopSound: Not Found; ID: 2; PATH: loop_09"},
        {[] { return AssetLoader::LoadVideo(5) != nullptr; },
         "LoadVideo: Not Found; ID: 5; PATH: mv_09"},
        // A "bg" movie is looked for among the background movies only.
        {[] { return AssetLoader::LoadVideo(4) != nullptr; },
         "LoadVideo: Not Found; ID: 4; PATH: bg_only_in_movies"},
        {[] { return AssetLoader::LoadVideo("bg_only_in_movies") != nullptr; },
         "LoadVideo: Not Found; PATH: bg_only_in_movies"},
        {[] { return AssetLoader::LoadPicture(5) != nullptr; },
         "LoadPicture: Not Found; ID: 5; PATH: item_01"},
        {[] { return AssetLoader::LoadPicture(6) != nullptr; },
         "LoadPicture: Not Found; ID: 6; PATH: bg_99"},
        {[] { return AssetLoader::LoadPicture("item_01") != nullptr; },
         "LoadPicture: Not Found; PATH: item_01"},
        // By name, "text" pictures are not searched at all.
        {[] { return AssetLoader::LoadPicture("text_01") != nullptr; },
         "LoadPicture: Not Found; PATH: text_01"},
        {[] { return AssetLoader::LoadBody(3) != nullptr; },
         "LoadBody: Not Found; ID: 3; PATH: nobody"},
        {[] { return AssetLoader::LoadSound(0) != nullptr; },
         "LoadSound: Not Found; ID: 0; PATH: "},
    };
    for (const auto& c : cases) {
        // A new capture for each case makes the comparison with one message prove that nothing
        // else was logged. The lookups are wrapped in functions so that they run while it listens.
        LogCapture log;
        EXPECT_FALSE(c.lookup()) << c.message;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
    }
}

TEST_F(AssetLookups, BuiltInResourcesAreFoundFirstAndWithoutAnyArchive) {
    // The files have English names while lists and callers use the Japanese titles, so the loader
    // has to map one to the other. This clip gives 14400 samples, against 4800 for bgm_01 in the
    // archive.
    MediaFixtures::WriteWav(resources / "bgm_01-main_theme.wav", 0.3, 300);
    MediaFixtures::WriteText(resources / "mv_03-title.mp4", "a movie");
    MediaFixtures::WriteText(resources / "mv_04-title_loop.mp4", "a loop");
    Run(AssetLoader::LoadPreinResources());
    for (const auto& [name, prein] : AssetLoader::preinResources)
        EXPECT_TRUE(prein.HasData()) << name;

    LogCapture log;
    EXPECT_EQ(Samples(AssetLoader::LoadMusic("bgm_01-メインテーマ")), 14400);
    EXPECT_EQ(Samples(AssetLoader::LoadMusic(3)), 14400);
    auto title = AssetLoader::LoadVideo("mv_03-タイトルムービー");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Path(), resources / "mv_03-title.mp4");
    EXPECT_EQ(AssetLoader::LoadVideo(3), title);
    EXPECT_NE(AssetLoader::LoadVideo("mv_04-タイトル画面ループ"), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    // A built-in name asked for as the other kind gives nothing and searches no archive.
    EXPECT_EQ(AssetLoader::LoadMusic("mv_03-タイトルムービー"), nullptr);
    EXPECT_TRUE(log.Contains("LoadMusic: Not Found; PATH: mv_03-タイトルムービー"));
}

TEST_F(AssetLookups, ABrokenArchiveIsReportedAndLoadingStillEnds) {
    // One archive is cut to a third, so that it exists but cannot be opened, and another is
    // removed. Unlike a chapter 2 archive that was not downloaded, a missing chapter 1 archive is
    // a failure, even with the flag that accepts absences.
    const auto whole = MediaFixtures::ReadBytes(content / "voice_1");
    MediaFixtures::WriteBytes(
        content / "voice_1", std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 3));
    std::filesystem::remove(content / "cut_1");
    LogCapture log;
    Run(AssetLoader::LoadAllAssetBundles(host));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(false, true));
    EXPECT_FALSE(AssetLoader::voiceLoader.IsLoaded("voice_1", true));
    EXPECT_FALSE(AssetLoader::cutLoader.IsLoaded("cut_1", true));
    EXPECT_TRUE(AssetLoader::seLoader.IsLoaded("se_1", false));  // the others go on
    EXPECT_EQ(log.Count("Failed to load AssetBundle from file."), 2);
    EXPECT_EQ(log.Count(content / "voice_1"), 1);
    EXPECT_EQ(log.Count(content / "cut_1"), 1);
    EXPECT_EQ(AssetLoader::LoadVoice(3, 45), nullptr);

    // Mended on the device, the archive opens with the next load.
    ArchiveFixtures::Pack(content.Path(), "voice_1", {{"03_0045.wav", "wav:0.1"}});
    ArchiveFixtures::Pack(content.Path(), "cut_1", {{"cut_01.png", "png"}});
    // A failed archive must not be remembered as done, or this load would pass it by and the voice
    // would stay missing.
    Run(AssetLoader::LoadAllAssetBundles(host));
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(false, false));
    EXPECT_NE(AssetLoader::LoadVoice(3, 45), nullptr);
}

TEST_F(AssetLookups, NamesFromTheListThatAreNoPlainFileNamesAreRefused) {
    std::string list = kList;
    // Nine characters are the name with its two quotes. The second search starts at "bundles"
    // because voice_2 also stands in the download list further up, and that entry must stay as it
    // is.
    list.replace(list.find("\"voice_1\""), 9, "\"../voice_1\"");
    list.replace(list.find("\"voice_2\"", list.find("bundles")), 9, "\"/tmp/voice_2\"");
    MediaFixtures::WriteText(content / "assetbundle_list.json", list);
    // A manager that reads the changed list takes the place of the first one.
    Component::Destroy(manager);
    auto* other = SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    world.Step();
    ASSERT_EQ(AssetBundleManager::instance.Get(), other);

    LogCapture log;
    Run(AssetLoader::LoadAllAssetBundles(host));
    EXPECT_TRUE(AssetLoader::voiceLoader.loader.empty());
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(false, true));
    // A refused name is not taken for a file still to be downloaded: the flag that accepts
    // absences does not help here.
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(true, true));
    EXPECT_EQ(log.Count("Refused the archive name \"../voice_1\""), 1);
    EXPECT_EQ(log.Count("Refused the archive name \"/tmp/voice_2\""), 1);
}

TEST_F(AssetLookups, DisposeUnloadsEveryArchiveWithWhatWasLoadedFromIt) {
    Download("voice_2", {{"03_0046.wav", "wav:0.1"}});
    Run(AssetLoader::LoadAllAssetBundles(host));
    std::weak_ptr<AudioClip> voice = AssetLoader::LoadVoice(3, 46);
    EXPECT_TRUE(voice.expired());  // nothing but its user keeps a clip
    auto held = AssetLoader::LoadVoice(3, 45);
    ASSERT_NE(held, nullptr);
    // These shared pointers keep the archive objects alive past Dispose, so that their state can
    // still be looked at afterwards.
    std::vector<std::shared_ptr<Archive>> archives;
    for (const auto& l : AssetLoader::voiceLoader.loader)
        archives.push_back(l->cache);
    ASSERT_EQ(archives.size(), 2u);

    AssetLoader::Dispose();
    // The slots must be gone and the index in targetNo back at -1, which is no chapter; an old
    // index would outlive the archives it counted. Each braced list holds pointers of one type, as
    // the loop requires.
    for (const auto* info : {&AssetLoader::bgLoader, &AssetLoader::castBodyLoader,
                             &AssetLoader::cgLoader, &AssetLoader::cutLoader}) {
        EXPECT_TRUE(info->loader.empty());
        EXPECT_TRUE(info->loaded.empty());
        EXPECT_EQ(info->targetNo, -1);
    }
    for (const auto* info :
         {&AssetLoader::bgmLoader, &AssetLoader::seLoader, &AssetLoader::voiceLoader}) {
        EXPECT_TRUE(info->loader.empty());
        EXPECT_EQ(info->targetNo, -1);
    }
    EXPECT_TRUE(AssetLoader::movieLoader.loader.empty());
    EXPECT_TRUE(AssetLoader::bgMovLoader.loader.empty());
    EXPECT_TRUE(AssetLoader::castEmoLoader.loader.empty());
    EXPECT_EQ(AssetLoader::emoSub.targetNo, -1);
    EXPECT_TRUE(AssetLoader::emoSub.emos.empty());
    for (const auto& archive : archives) {
        EXPECT_FALSE(archive->IsLoaded());
        EXPECT_EQ(archive->LoadedObjectCount(), 0u);
    }
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(false, true));
    EXPECT_EQ(AssetLoader::LoadVoice(3, 45), nullptr);
    EXPECT_EQ(held->Samples(), 4800);  // what its user still holds stays whole
}

TEST_F(AssetLookups, TheAtlasStepsRunInOrderEachAfterTheOneBefore) {
    // Which atlases are there, frame by frame, while loading runs.
    std::vector<std::string> seen;
    // Seven digits tell which atlases are there, and the number at the end counts the "Sub"
    // atlases: 11100000 means that 00, 01 and 02 are loaded and no "Sub" yet.
    auto state = [] {
        std::string s;
        for (const auto* atlas :
             {&AssetLoader::emo00, &AssetLoader::emo01, &AssetLoader::emo02, &AssetLoader::emo03,
              &AssetLoader::emo04, &AssetLoader::emo05, &AssetLoader::append}) {
            s += *atlas ? "1" : "0";
        }
        return s + std::to_string(AssetLoader::emoSub.emos.size());
    };
    const auto run =
        RoutineRunner::RunToEnd(world, *host, AssetLoader::LoadAllAssetBundles(host), 10000, [&] {
            // Frames without a change are dropped, so the result does not depend on how long a
            // step takes. Two atlases arriving in one frame would leave out a state and fail the
            // comparison: the empty start and eight single steps make nine.
            if (seen.empty() || seen.back() != state()) seen.push_back(state());
        });
    ASSERT_TRUE(run.ended);
    // One atlas more at each change, in the fixed order, "Sub" last; no chapter-2 "Sub"
    // without the chapter-2 archive.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"00000000", "10000000", "11000000", "11100000", "11110000",
                                        "11111000", "11111100", "11111110", "11111111"}));
    EXPECT_EQ(AssetLoader::emoSub.loaded.size(), 1u);

    // A second run loads no atlas again; a downloaded "emo" archive adds its "Sub".
    const auto first = AssetLoader::emo02;
    Download("emo_2", EmoFiles(false));
    // The new archive holds nothing but a "Sub", so the list of those grows to two and targetNo
    // becomes 1, the index of chapter 2. The run after this one must not add the same atlas again.
    Run(AssetLoader::LoadAllAssetBundles(host));
    EXPECT_EQ(AssetLoader::emo02, first);
    ASSERT_EQ(AssetLoader::emoSub.emos.size(), 2u);
    EXPECT_EQ(AssetLoader::emoSub.targetNo, 1);
    EXPECT_TRUE(AssetLoader::emoSub.IsLoaded("emo_2"));
    Run(AssetLoader::LoadAllAssetBundles(host));
    EXPECT_EQ(AssetLoader::emoSub.emos.size(), 2u);
}

TEST_F(AssetLookups, FacePartsResolveByTheNamingRule) {
    Download("emo_2", EmoFiles(false));
    Run(AssetLoader::LoadAllAssetBundles(host));
    // The arguments are character, body, face and part. Body 1 gives "B03_01A", face 5 gives "05",
    // and parts count from 0 while names count from 1: eye 0 is E01, mouth 1 is M02.
    LogCapture log;
    // Body 1 is B03_12A2. The character passed chooses the atlas, not the one in the name.
    auto eye = AssetLoader::LoadEye(2, 1, 5, 0);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->Name(), "B03_01A_05_E01");
    EXPECT_EQ(eye, AssetLoader::emo02->Find("B03_01A_05_E01"));
    EXPECT_NE(AssetLoader::LoadMouth(2, 1, 5, 0), nullptr);
    // Other characters look in the "Sub" atlases, chapter 1 first.
    auto sub = AssetLoader::LoadMouth(7, 1, 5, 1);  // B03_01A_05_M02: in both
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub, AssetLoader::emoSub.emos[0]->Find("B03_01A_05_M02"));
    EXPECT_NE(AssetLoader::LoadEye(-1, 1, 5, 0), nullptr);  // only chapter 2's "Sub" has it
    auto part = AssetLoader::LoadParts(1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Name(), "B03_12A2");
    EXPECT_TRUE(log.Errors().empty());

    // A back view (pose C, body 2) misses silently; a front view logs the six values.
    EXPECT_EQ(AssetLoader::LoadEye(1, 2, 1, 0), nullptr);
    EXPECT_EQ(AssetLoader::LoadMouth(8, 2, 1, 0), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    // Character 3 does not fall back to "Sub", although chapter 2's "Sub" holds this very eye.
    EXPECT_EQ(AssetLoader::LoadEye(3, 1, 5, 0), nullptr);
    // Body 4 is B04_00B1, a front view in pose B; with face 2 and mouth 2 the name becomes
    // B04_01B_02_M03.
    EXPECT_EQ(AssetLoader::LoadMouth(9, 4, 2, 2), nullptr);
    EXPECT_EQ(AssetLoader::LoadParts(4), nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"LoadEye: Not Found; ID: 3/1/5/0; PATH: B03_01A_05_E01",
                                        "LoadMouth: Not Found; ID: 9/4/2/2; PATH: B04_01B_02_M03",
                                        "LoadParts: Not Found; ID: 4; PATH: B04_00B1"}));
}

TEST_F(AssetLookups, PicturesComeFromTheListTheirNameChooses) {
    Run(AssetLoader::LoadAllAssetBundles(host));
    LogCapture log;
    const struct {
        int id;
        const char* name;
    } found[] = {{1, "bg_01"}, {2, "text_01"}, {3, "cg_01"}, {4, "cut_01"}};
    for (const auto& f : found) {
        // The start of the name chooses the archive, and "text" shares the one for "bg": text_01
        // is packed in bg_1. It is found by its id, though a lookup by name would miss it.
        auto sprite = AssetLoader::LoadPicture(f.id);
        ASSERT_NE(sprite, nullptr) << f.name;
        EXPECT_EQ(sprite->Name(), f.name);
    }
    EXPECT_NE(AssetLoader::LoadPicture("bg_01"), nullptr);
    EXPECT_NE(AssetLoader::LoadPicture("cg_01"), nullptr);
    EXPECT_NE(AssetLoader::LoadPicture("cut_01"), nullptr);
    auto body = AssetLoader::LoadBody(1);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Name(), "B03_12A2");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AssetLookups, BodyQueriesReadTheBodyList) {
    // In B03_12A2 the 03 is the person and the letter the pose, with A as 1, so the C of body 2
    // gives 3. No load is run, because the list alone answers.
    EXPECT_EQ(AssetLoader::GetPersonIDFromBodyID(1), 3);
    EXPECT_EQ(AssetLoader::GetPoseIDFromBodyID(1), 1);
    EXPECT_EQ(AssetLoader::GetSizeIDFromBodyID(1), 2);
    EXPECT_EQ(AssetLoader::GetArmIDFromBodyID(1), 2);
    EXPECT_EQ(AssetLoader::GetFaceName(1, 5), "B03_01A_05");
    EXPECT_EQ(AssetLoader::GetPoseIDFromBodyID(2), 3);
    EXPECT_EQ(AssetLoader::GetPersonIDFromBodyID(3), 99);
    EXPECT_EQ(AssetLoader::GetPoseIDFromBodyID(3), 0);
    EXPECT_EQ(AssetLoader::GetSizeIDFromBodyID(3), 1);
    EXPECT_EQ(AssetLoader::GetArmIDFromBodyID(3), 99);
    EXPECT_EQ(AssetLoader::GetPersonIDFromBodyID(0), 99);
    EXPECT_THROW(AssetLoader::GetPersonIDFromBodyID(5), std::out_of_range);
}

TEST_F(AssetLookups, TheStreamMoviePathIsInTheContentFolder) {
    LogCapture log;
    // The path comes back even when there is no such file, so the log is what tells the two cases
    // apart. The mv_01 packed inside movie_1 does not count; a plain file in the folder is wanted.
    EXPECT_EQ(AssetLoader::GetStreamMoviePath(1), content / "mv_01.mp4");
    EXPECT_TRUE(log.Contains("GetStreamMoviePath: Not Found; ID: 1; PATH: mv_01"));
    MediaFixtures::WriteText(content / "mv_01.mp4", "a movie");
    log.Clear();
    EXPECT_EQ(AssetLoader::GetStreamMoviePath(1), content / "mv_01.mp4");
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace

// The demo content as the build leaves it: every archive opens through the game's asset
// registry, and every name the id lists and the compiled script refer to loads from it. What the
// chapter-1 episodes use must load with only the archives that ship inside the package, since a
// player may start them before anything is downloaded.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/AssetLoader.h"
#include "content/startup/StoryState.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MediaInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/video/VideoClip.h"
#include "support/LogCapture.h"
#include "support/RoutineRunner.h"
#include "support/TempFolder.h"

using namespace platform;
namespace Sk2 = Tellmark::Base::Sk2;

namespace {

// Where the build puts it: the package, the folder the local content server serves the
// chapter-2-onward archives from, and the program's built-in resources.
const std::string kContent = std::string(ADV_BUILD_DIR) + "/content";
const std::string kServer = std::string(ADV_BUILD_DIR) + "/content-server/velmora/android";
const std::string kResources = std::string(ADV_BUILD_DIR) + "/data/resources";
const std::string kMediaSpec = std::string(ADV_SOURCE_DIR) + "/content/demo/media.json";

class Host : public Component {};

// What the compiled script asks the story screen and the sound player to load, with the label
// (0-based script entry) each request comes from.
struct ScriptReferences final : Sk2::ICommandReceiver {
    struct Id {
        int32_t entry;
        int32_t id;
    };
    struct Cast {
        int32_t entry;
        int32_t bodyID;
        int32_t face;  // 0 when the command names none
    };
    struct Voice {
        int32_t entry;
        int32_t person;
        int32_t voice;
    };
    struct Set {
        int32_t entry;
        int32_t storageID;
        int32_t value;
    };
    std::vector<Id> pictures, music, sounds, loopSounds, movies, parts, texts;
    std::vector<Cast> casts;
    std::vector<Voice> voices;
    std::vector<Set> sets;
    int32_t entry = 0;

    // Reads every entry of the script from its start to its end.
    void ReadAll(Tellmark::Decoder::Sk2::BinReader& reader) {
        reader.Receiver = this;
        for (entry = 0; entry < reader.Length(); ++entry) {
            reader.Jump(entry);
            const int32_t end = reader.table[entry][0] + reader.table[entry][1];
            while (reader.ptr < end && reader.Next()) {
            }
        }
        reader.Receiver = nullptr;
    }

    void ComBg(int32_t id) override { Add(pictures, id); }
    void ComBg2(int32_t id) override { Add(pictures, id); }
    void ComItem(int32_t id, int32_t text) override {
        Add(pictures, id);
        Add(texts, text);
    }
    void ComBgm(int32_t id) override { Add(music, id); }
    void ComSe(int32_t id) override { Add(sounds, id); }
    void ComSeLoop(int32_t id) override { Add(loopSounds, id); }
    void ComMovie(int32_t id) override { Add(movies, id); }
    void ComCast(int32_t bodyID) override { casts.push_back({entry, bodyID, 0}); }
    void ArgFace(int32_t number) override {
        if (!casts.empty()) casts.back().face = number;
    }
    void ArgParts(int32_t bodyID) override { Add(parts, bodyID); }
    void ComVoice(int32_t person, int32_t voice) override {
        voices.push_back({entry, person, voice});
    }
    void ComSeVoice(int32_t person, int32_t voice) override {
        voices.push_back({entry, person, voice});
    }
    void ComMessage(int32_t text) override { Add(texts, text); }
    void ComPlace(int32_t a, int32_t b) override {
        Add(texts, a);
        Add(texts, b);
    }
    void ComSelectMsg(int32_t text, int32_t) override { Add(texts, text); }
    void ComSelectMsgLove(int32_t, int32_t, int32_t text, int32_t) override { Add(texts, text); }
    void ComTimedSelectMsg(int32_t text, int32_t, int32_t) override { Add(texts, text); }

    // Nothing to load for the rest.
    void BeforeReceiveCommand(Sk2::ComArg) override {}
    void ComAchievement(int32_t, int32_t) override {}
    void ComAlphaMovie(int32_t) override {}
    void ComCallPlayer() override {}
    void ComCallNoPlayer() override {}
    void ComEffect(int32_t) override {}
    void ComEffectClear() override {}
    void ComGlossary(int32_t, int32_t) override {}
    void ComHideItem() override {}
    void ComJump(int32_t, int32_t, Sk2::Compare, int32_t) override {}
    void ComMask(Sk2::AdvMask) override {}
    void ComMonologue() override {}
    void ComMonoReset() override {}
    void ComMonoRows(int32_t, int32_t) override {}
    void ComMonoHAlign(Sk2::MsgAlign) override {}
    void ComMsgOff(int32_t) override {}
    void ComName(int32_t) override {}
    void ComNameInput() override {}
    void ComPhoneShow() override {}
    void ComPhoneDismiss() override {}
    void ComPhoneMe(int32_t) override {}
    void ComSelectEnd() override {}
    void ComSelectStart() override {}
    void ComTimedSelectEnd() override {}
    void ComTimedSelectStart(int32_t) override {}
    void ComSet(int32_t storageID, int32_t value) override {
        sets.push_back({entry, storageID, value});
    }
    void ComSwitchView() override {}
    void ComVoiceTextSkip() override {}
    void ComUniqExtra(int32_t) override {}
    void ComWindowStyle(int32_t) override {}
    void ComWait(int32_t) override {}
    void ComWaitAnim() override {}
    void ComWaitMovie() override {}
    void ArgAlpha(int32_t) override {}
    void ArgCenter(int32_t, int32_t) override {}
    void ArgCutIn() override {}
    void ArgCutOut() override {}
    void ArgEffect(Sk2::DrawEffect) override {}
    void ArgEmotion(Sk2::EmotionMode) override {}
    void ArgFrame(int32_t) override {}
    void ArgFadeOut() override {}
    void ArgFadeIn() override {}
    void ArgMoveX(int32_t, int32_t, Sk2::MoveAnim) override {}
    void ArgMoveY(int32_t, int32_t, Sk2::MoveAnim) override {}
    void ArgNoClear() override {}
    void ArgNoWait() override {}
    void ArgPos(int32_t, int32_t) override {}
    void ArgRgb(int32_t, int32_t, int32_t) override {}
    void ArgScale(int32_t, int32_t, Sk2::MoveAnim) override {}
    void ArgSetZ(Sk2::Z) override {}
    void ArgShader(int32_t, int32_t) override {}
    void ArgStop() override {}
    void ArgText(int32_t, int32_t text) override { Add(texts, text); }
    void ArgVibeX(int32_t, int32_t) override {}
    void ArgVibeY(int32_t, int32_t) override {}
    void ArgVolume(int32_t) override {}

private:
    void Add(std::vector<Id>& list, int32_t id) {
        if (id > 0) list.push_back({entry, id});
    }
};

bool Playable(const std::shared_ptr<VideoClip>& clip) {
    std::string error;
    return clip && clip->Open(&error) != nullptr;
}
bool Audible(const std::shared_ptr<AudioClip>& clip) {
    return clip && clip->Samples() > 0;
}
bool Drawable(const std::shared_ptr<Sprite>& sprite) {
    return sprite && sprite->GetTexture() && sprite->GetRect().width > 0 &&
           sprite->GetRect().height > 0;
}

// Loads everything the script refers to from the labels before `entryLimit`; the names of what
// does not load.
std::vector<std::string> MissingReferences(const ScriptReferences& refs, int32_t entryLimit) {
    std::vector<std::string> missing;
    const auto in = [&](int32_t entry) { return entry < entryLimit; };
    const auto label = [](int32_t entry) { return " in " + AssetLoader::labelIDs.at(entry); };
    const auto check = [&](const std::vector<ScriptReferences::Id>& ids, const char* what,
                           const AssetLoader::Lines& list, const std::function<bool(int32_t)>& ok) {
        for (const auto& [entry, id] : ids) {
            if (in(entry) && !ok(id))
                missing.push_back(std::string(what) + " " + list.at(id - 1) + label(entry));
        }
    };
    check(refs.pictures, "picture", AssetLoader::pictureIDs,
          [](int32_t id) { return Drawable(AssetLoader::LoadPicture(id)); });
    check(refs.music, "music", AssetLoader::musicIDs,
          [](int32_t id) { return Audible(AssetLoader::LoadMusic(id)); });
    check(refs.sounds, "sound", AssetLoader::soundIDs,
          [](int32_t id) { return Audible(AssetLoader::LoadSound(id)); });
    check(refs.loopSounds, "loop sound", AssetLoader::loopSoundIDs,
          [](int32_t id) { return Audible(AssetLoader::LoadLoopSound(id)); });
    check(refs.movies, "movie", AssetLoader::movieIDs,
          [](int32_t id) { return Playable(AssetLoader::LoadVideo(id)); });
    check(refs.parts, "extra part", AssetLoader::bodyIDs,
          [](int32_t id) { return Drawable(AssetLoader::LoadParts(id)); });

    for (const auto& [entry, bodyID, face] : refs.casts) {
        if (!in(entry)) continue;
        const std::string& body = AssetLoader::bodyIDs.at(bodyID - 1);
        if (!Drawable(AssetLoader::LoadBody(bodyID)))
            missing.push_back("body " + body + label(entry));
        // A back view has no face; every other portrait shows face 1 until a command names one.
        if (AssetLoader::GetPoseIDFromBodyID(bodyID) == 3) continue;
        const int32_t person = AssetLoader::GetPersonIDFromBodyID(bodyID);
        for (const int32_t f : std::set<int32_t>{1, face > 0 ? face : 1}) {
            for (int32_t part = 0; part < 3; ++part) {
                if (!Drawable(AssetLoader::LoadEye(person, bodyID, f, part)) ||
                    !Drawable(AssetLoader::LoadMouth(person, bodyID, f, part))) {
                    missing.push_back("face " + AssetLoader::GetFaceName(bodyID, f) + " part " +
                                      std::to_string(part) + " of " + body + label(entry));
                }
            }
        }
    }
    for (const auto& [entry, person, voice] : refs.voices) {
        // Person 99 plays no voice of its own.
        if (in(entry) && person != 99 && !Audible(AssetLoader::LoadVoice(person, voice))) {
            missing.push_back("voice " + std::to_string(person) + "," + std::to_string(voice) +
                              label(entry));
        }
    }
    return missing;
}

class DemoContent : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing build is a failure: scripts/test builds the content before it runs this.
        for (const std::string& file : {kContent + "/" + AssetBundleManager::ListFileName,
                                        kContent + "/" + std::string(AssetLoader::ScriptFileName),
                                        kServer + "/download_file_list.json"}) {
            ASSERT_TRUE(File::Exists(file)) << file << " is missing: scripts/build makes it";
        }
        StorageFolders::SetContentPath(kContent);
        StorageFolders::SetSaveRoot(saves.Path());
        Resources::SetBuiltinFolder(kResources);
        AssetLoader::SetupNow();
        ASSERT_GT(AssetLoader::binReader.Length(), 0) << "the script did not load";
        host = SceneObject::Create("menu")->AddComponent<Host>();
        SceneObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        world.Step();
        ASSERT_TRUE(AssetBundleManager::IsReady()) << "the package list did not load";
        // As start-up does before any archive is opened.
        Run(AssetLoader::LoadPreinResources());
    }

    void TearDown() override { StoryState::Reset(); }

    // Runs a loading routine of the registry to its end.
    void Run(Routine routine) {
        ASSERT_TRUE(
            testsupport::RoutineRunner::RunToEnd(world, *host, std::move(routine), 20000).ended)
            << "loading did not end";
    }

    // What the content server offers, as if it had been downloaded.
    void Download() {
        const std::string dir = AssetBundleManager::GetDownloadDir();
        std::filesystem::create_directories(dir);
        for (const auto& entry : std::filesystem::directory_iterator(kServer))
            std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
    }

    testsupport::TempFolder saves;
    World world;
    Host* host = nullptr;
};

}  // namespace

TEST_F(DemoContent, ChapterOneLoadsFromThePackageAndEverythingOnceDownloaded) {
    ScriptReferences refs;
    AssetLoader::binReader.ResetPosition();
    refs.ReadAll(AssetLoader::binReader);
    ASSERT_FALSE(refs.pictures.empty());
    ASSERT_FALSE(refs.casts.empty());
    ASSERT_FALSE(refs.voices.empty());
    const int32_t ch2 = AssetLoader::GetLabelID(AssetLoader::Ch2FirstLabel);
    ASSERT_GT(ch2, 1) << "no chapter-2 label";

    // Only the package: the chapter-1 labels find all they use, and nothing complains.
    Run(AssetLoader::LoadAssetBundles(host, false));
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(false, false));
    EXPECT_FALSE(AssetLoader::IsLoadedAssetBundles(true, false));
    {
        testsupport::LogCapture log;
        const std::vector<std::string> missing = MissingReferences(refs, ch2 - 1);
        EXPECT_TRUE(missing.empty())
            << "not in the chapter-1 archives: " << ::testing::PrintToString(missing);
        EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
    }

    // With the server's archives downloaded, every label.
    Download();
    Run(AssetLoader::LoadAssetBundles(host, true));
    EXPECT_TRUE(AssetLoader::IsLoadedAssetBundles(true, false));
    {
        testsupport::LogCapture log;
        const std::vector<std::string> missing =
            MissingReferences(refs, AssetLoader::binReader.Length());
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
        EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
    }
}

TEST_F(DemoContent, EveryNameOfTheIdListsLoads) {
    Download();
    Run(AssetLoader::LoadAllAssetBundles(host));
    ASSERT_TRUE(AssetLoader::IsLoadedAssetBundles(false, false));
    ASSERT_TRUE(AssetLoader::IsLoadedAssetBundles(true, false));
    for (const auto* atlas :
         {&AssetLoader::emo00, &AssetLoader::emo01, &AssetLoader::emo02, &AssetLoader::emo03,
          &AssetLoader::emo04, &AssetLoader::emo05, &AssetLoader::append}) {
        EXPECT_NE(*atlas, nullptr);
    }

    testsupport::LogCapture log;
    // A list with no names is one empty line: that is no reference.
    const auto each = [](const AssetLoader::Lines& list, const std::function<bool(int32_t)>& ok) {
        std::vector<std::string> missing;
        for (int32_t id = 1; id <= static_cast<int32_t>(list.size()); ++id) {
            if (!list[id - 1].empty() && !ok(id)) missing.push_back(list[id - 1]);
        }
        return missing;
    };
    using S = std::vector<std::string>;
    EXPECT_EQ(each(AssetLoader::pictureIDs,
                   [](int32_t id) { return Drawable(AssetLoader::LoadPicture(id)); }),
              S{});
    EXPECT_EQ(
        each(AssetLoader::musicIDs, [](int32_t id) { return Audible(AssetLoader::LoadMusic(id)); }),
        S{});
    EXPECT_EQ(
        each(AssetLoader::soundIDs, [](int32_t id) { return Audible(AssetLoader::LoadSound(id)); }),
        S{});
    EXPECT_EQ(each(AssetLoader::loopSoundIDs,
                   [](int32_t id) { return Audible(AssetLoader::LoadLoopSound(id)); }),
              S{});
    EXPECT_EQ(each(AssetLoader::movieIDs,
                   [](int32_t id) { return Playable(AssetLoader::LoadVideo(id)); }),
              S{});
    // The body list names bodies and the extra parts drawn over them.
    EXPECT_EQ(each(AssetLoader::bodyIDs,
                   [](int32_t id) {
                       const std::string& name = AssetLoader::bodyIDs[id - 1];
                       return Drawable(AssetLoader::castBodyLoader.LoadAsset(name)) ||
                              (AssetLoader::append && AssetLoader::append->Find(name));
                   }),
              S{});
    // Every text decodes, every speaker name is a name.
    for (int32_t id = 1; id <= AssetLoader::textTable.Length(); ++id) {
        const auto text = AssetLoader::GetText(id);
        EXPECT_TRUE(text && !text->empty()) << "text " << id;
    }
    EXPECT_EQ(each(AssetLoader::nameIDs, [](int32_t) { return true; }), S{});
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST_F(DemoContent, BuiltInResourcesMenuSoundsAndEpisodeLabels) {
    for (const auto& [name, prein] : AssetLoader::preinResources)
        EXPECT_TRUE(prein.HasData()) << name;
    EXPECT_TRUE(Audible(AssetLoader::LoadMusic(std::string_view("bgm_01-メインテーマ"))));
    EXPECT_TRUE(Playable(AssetLoader::LoadVideo(std::string_view("mv_03-タイトルムービー"))));

    // The menu host's clips, by the names the media description gives them.
    std::string spec;
    ASSERT_TRUE(File::ReadAllText(kMediaSpec, spec));
    JsonValue media;
    std::string error;
    ASSERT_TRUE(Json::Parse(spec, media, error)) << error;
    ASSERT_FALSE(media["menuSounds"].empty());
    for (const auto& name : media["menuSounds"]) {
        auto clip = Resources::LoadAudioClip("menu/" + name.get<std::string>());
        // A scene that names the sound does not decode it; its first play does.
        EXPECT_TRUE(clip && clip->IsPending()) << name.get<std::string>();
        EXPECT_TRUE(Audible(clip)) << name.get<std::string>();
    }

    // A new game starts at label 1, the prologue; each of the 29 episodes has its first label
    // in episode order, and "end" follows the separator.
    ASSERT_FALSE(AssetLoader::labelIDs.empty());
    EXPECT_EQ(AssetLoader::labelIDs[0], "scene_00-01");
    int32_t previous = 0;
    for (int episode = 0; episode < 29; ++episode) {
        char name[16];
        std::snprintf(name, sizeof name, "scene_%02d-01", episode);
        const int32_t id = AssetLoader::GetLabelID(name);
        EXPECT_GT(id, previous) << name;
        previous = id;
    }
    const int32_t separator = AssetLoader::GetLabelID("========");
    EXPECT_GT(separator, previous);
    EXPECT_GT(AssetLoader::GetLabelID("end"), separator);
    // The text ranges cover the texts without a gap, and end with the last one.
    int32_t last = 0;
    for (const std::string& line : AssetLoader::labelRanges) {
        const int32_t end = std::stoi(line.substr(line.find('/') + 1));
        EXPECT_GE(end, last) << line;
        last = end;
    }
    EXPECT_EQ(last, AssetLoader::textTable.Length());
}

TEST_F(DemoContent, EveryStillWithASceneIsFramedInItsSceneForTheReplay) {
    // The gallery replays a still from its scene's top to the set of g_stillend with the
    // still's number; without the pair in that label the replay runs to the scenario's end.
    ScriptReferences refs;
    AssetLoader::binReader.ResetPosition();
    refs.ReadAll(AssetLoader::binReader);
    std::string catalogue;
    ASSERT_TRUE(File::ReadAllText(std::string(ADV_SOURCE_DIR) + "/data/contents.json", catalogue));
    JsonValue contents;
    std::string error;
    ASSERT_TRUE(Json::Parse(catalogue, contents, error)) << error;
    const auto& photos = contents["photoDatas"];
    ASSERT_FALSE(photos.empty());
    std::vector<std::string> unframed;
    int replayable = 0;
    for (size_t n = 0; n < photos.size(); ++n) {
        if (photos[n]["noScene"].get<bool>()) continue;
        ++replayable;
        const std::string label = photos[n]["jumpLabel"].get<std::string>();
        const int32_t entry = AssetLoader::GetLabelID(label) - 1;
        const int32_t number = static_cast<int32_t>(n) + 1;
        // The start mark, then the end mark, both with the still's number, in that label.
        int stage = 0;
        for (const auto& [at, storageID, value] : refs.sets) {
            if (at != entry || value != number) continue;
            const std::string* name = AssetLoader::GetStorageName(storageID);
            if (!name) continue;
            if (stage == 0 && *name == "g_stillstart") stage = 1;
            if (stage == 1 && *name == "g_stillend") stage = 2;
        }
        if (stage != 2) unframed.push_back("still " + std::to_string(n) + " in " + label);
    }
    EXPECT_GE(replayable, 4);
    EXPECT_TRUE(unframed.empty()) << ::testing::PrintToString(unframed);
}
